#include "app/Application.h"

#include <cstdio>
#include <memory>

#include "app/Startup.h"
#include "app/WindowCreatorWin.h"
#include "core/Messages.h"
#include "core/Tasks.h"
#include "core/Text.h"
#include "core/Timer.h"
#include "platform/MessageBox.h"
#include "platform/Termination.h"
#include "script/ErrorMessage.h"

std::atomic<bool> ApplicationRunning{true};
std::vector<NyException> CaughtExceptions;
std::mutex CaughtExceptionsMutex;

void DoQuitApplication(msgr::MessagePtr*) { ApplicationRunning = false; }

void DoException(msgr::MessagePtr* pMessage) {
    if (pMessage && *pMessage) {
        auto* m = static_cast<msgr::MsgException*>(pMessage->get());
        std::lock_guard<std::mutex> lock(CaughtExceptionsMutex);
        CaughtExceptions.push_back(m->_Exception);
    }
    ApplicationRunning = false;
}

namespace app {

namespace {

const char* const kExceptionCaption = "Exception caught!";
const wchar_t* const kNoticeCaption = L"Hinweis";
const char* const kUnknownException = "Unkown exception caught\n";

// Objects 1 to 3 and the start-up sequence's objects, deleted in reverse order.
struct Program {
    sys::Timer* timer = nullptr;
    msgr::Messager* messager = nullptr;
    tsk::TaskManager* manager = nullptr;
    EngineObjects objects;

    void DeleteAllButWindow() {
        // Workers go first: nothing they may touch is deleted while they run.
        if (manager)
            manager->StopThreads();
        objects.DeleteAllButWindow();
        // The window outlives the messenger: cut it off so that closing it sends nothing.
        if (objects.window)
            objects.window->DetachMessager();
        delete manager;
        manager = nullptr;
        delete messager;
        messager = nullptr;
    }
    void DeleteTimer() {
        sys::MainTimer = nullptr;
        delete timer;
        timer = nullptr;
    }
};

}  // namespace

int Run() {
    Program p;
    bool failed = false;
    platform::InstallTerminationHandler();
    try {
        p.timer = new sys::Timer();
        sys::MainTimer = p.timer;
        p.messager = new msgr::Messager();
        msgr::RegisterMessages(p.messager, &DoQuitApplication, &DoException);
        p.manager = new tsk::TaskManager(1, p.messager);
        p.objects.Create(p.messager, p.manager);
        p.manager->StartThreads();
        // A quit during start-up (sys.Quit in Init) keeps the flag cleared, so the loop
        // ends after its first frame instead of spinning in the manager's quitting state.
        do {
            p.manager->RunFrame();
            if (platform::TerminationRequested() && ApplicationRunning)
                (*p.messager->GetSignal("QuitApplication"))(nullptr);
        } while (ApplicationRunning);

        std::vector<NyException> caught;
        {
            std::lock_guard<std::mutex> lock(CaughtExceptionsMutex);
            caught = CaughtExceptions;
        }
        for (const NyException& e : caught) {
            failed = true;
            if (p.objects.window) {
                p.objects.window->DetachMessager();
                p.objects.DeleteWindow();
            }
            platform::ShowMessageBox(kExceptionCaption, e._Message);
        }
        p.DeleteAllButWindow();
        p.DeleteTimer();
        p.objects.DeleteWindow();
    } catch (const NyException& e) {
        failed = true;
        p.DeleteAllButWindow();
        p.objects.DeleteWindow();
        p.DeleteTimer();
        platform::ShowMessageBox(kExceptionCaption, e._Message + "\nin: " + e._Where);
    } catch (...) {
        failed = true;
        p.DeleteAllButWindow();
        p.objects.DeleteWindow();
        p.DeleteTimer();
        std::fputs(kUnknownException, stdout);
        std::fflush(stdout);
    }
    std::wstring notice = lua::ErrorMessage.Get();
    if (!notice.empty())
        platform::ShowMessageBox(std::wstring(kNoticeCaption), notice);
    return failed ? 1 : 0;
}

}  // namespace app
