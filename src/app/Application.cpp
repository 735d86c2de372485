#include "app/Application.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "app/Startup.h"
#include "app/WindowCreatorWin.h"
#include "core/messages/CoreMessages.h"
#include "core/Tasks.h"
#include "core/Text.h"
#include "core/Timer.h"
#include "platform/MessageBox.h"
#include "platform/Termination.h"
#include "platform/XErrors.h"
#include "script/ErrorMessage.h"

std::atomic<bool> ApplicationRunning{true};
std::vector<NyException> CaughtExceptions;
std::mutex CaughtExceptionsMutex;

void DoQuitApplication(msgr::MessagePtr*) { ApplicationRunning = false; }

void DoException(msgr::MessagePtr* pMsg) {
    if (pMsg && *pMsg) {
        auto* m = static_cast<msgr::MsgException*>(pMsg->get());
        std::lock_guard<std::mutex> lock(CaughtExceptionsMutex);
        CaughtExceptions.push_back(m->_Exception);
    }
    ApplicationRunning = false;
}

namespace app {

namespace {

const char* const kExceptionCaption = "Exception caught!";
const wchar_t* const kNoticeCaption = L"Hinweis";
const char* const kUnknownException = "Unkown exception caught";
const char* const kIn = "\nin: ";
const char* const kStepStartup = "start-up";
const char* const kStepStartupOf = "start-up, ";
const char* const kStepFrames = "the frame loop";
const char* const kStepShutdown = "shutdown";
const char* const kWarningPrefix = "Warning: ";

// Where X errors go while the messenger exists: "Warning", like every other problem that
// does not stop the program.
std::atomic<msgr::Messager*> gWarnings{nullptr};

void ReportXError(const std::string& pText) {
    msgr::Messager* messager = gWarnings.load();
    if (!messager) {
        const std::string line = kWarningPrefix + pText + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        return;
    }
    msgr::SendWarning(messager, pText);
}

// The readable name of the type of the exception being handled.
std::string CurrentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return "";
    int status = 0;
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : type->name();
    std::free(name);
    return result;
}

// Objects 1 to 3 and the start-up sequence's objects, deleted in reverse order.
struct Program {
    sys::Timer* timer = nullptr;
    msgr::Messager* messager = nullptr;
    tsk::TaskManager* manager = nullptr;
    EngineObjects objects;

    // The one teardown of every exit path: everything but the window in reverse order of
    // creation (workers first, the input task while its window still exists), then the
    // task manager, the messenger and the timer, and the window task last.
    void Shutdown() {
        // Workers go first: nothing they may touch is deleted while they run.
        if (manager)
            manager->StopThreads();
        objects.DeleteAllButWindow();
        // The window outlives the messenger: cut it off so that closing it sends nothing.
        if (objects.window)
            objects.window->DetachMessager();
        delete manager;
        manager = nullptr;
        gWarnings = nullptr;
        delete messager;
        messager = nullptr;
        sys::MainTimer = nullptr;
        delete timer;
        timer = nullptr;
        objects.DeleteWindow();
    }
};

}  // namespace

std::string FailureText(const char* pStep) {
    const std::string type = CurrentExceptionType();
    try {
        throw;
    } catch (const NyException& e) {
        return e._Message + kIn + e._Where;
    } catch (const std::exception& e) {
        // std::bad_alloc and its kind say no more than their type.
        const std::string what = e.what();
        return std::string(kUnknownException) + ": " + type + (what == type ? "" : ": " + what) + kIn + pStep;
    } catch (...) {
        // Reported, not swallowed: this is the program's last line of error reporting.
        return std::string(kUnknownException) + (type.empty() ? "" : ": " + type) + kIn + pStep;
    }
}

int Run() {
    Program p;
    bool failed = false;
    enum class Phase { Startup, Frames, Shutdown } phase = Phase::Startup;
    platform::InstallTerminationHandler();
    platform::InstallXErrorHandlers(&ReportXError);
    try {
        p.timer = new sys::Timer();
        sys::MainTimer = p.timer;
        p.messager = new msgr::Messager();
        msgr::RegisterMessages(p.messager, &DoQuitApplication, &DoException);
        gWarnings = p.messager;
        p.manager = new tsk::TaskManager(1, p.messager);
        p.objects.Create(p.messager, p.manager);
        p.manager->StartThreads();
        // Every object has connected its handlers: from here an emit takes no lock.
        p.messager->Freeze();
        phase = Phase::Frames;
        // A quit during start-up (sys.Quit in Init) keeps the flag cleared, so the loop
        // ends after its first frame instead of spinning in the manager's quitting state.
        do {
            p.manager->RunFrame();
            if (platform::TerminationRequested() && ApplicationRunning)
                msgr::SendNull<msgr::tag::QuitApplication>(p.messager);
        } while (ApplicationRunning);
        phase = Phase::Shutdown;

        std::vector<NyException> caught;
        {
            std::lock_guard<std::mutex> lock(CaughtExceptionsMutex);
            caught = CaughtExceptions;
        }
        // A failed frame ends as a clean one does; its boxes follow, with the window closed.
        p.Shutdown();
        for (const NyException& e : caught) {
            failed = true;
            platform::ShowMessageBox(kExceptionCaption, e._Message);
        }
    } catch (...) {
        // Start-up, a frame or the teardown failed: tear down what exists, then say what.
        failed = true;
        std::string step = kStepStartup;
        if (phase == Phase::Frames)
            step = kStepFrames;
        else if (phase == Phase::Shutdown)
            step = kStepShutdown;
        else if (p.objects.step)
            step = std::string(kStepStartupOf) + p.objects.step;
        const std::string text = FailureText(step.c_str());
        p.Shutdown();
        platform::ShowMessageBox(kExceptionCaption, text);
    }
    std::wstring notice = lua::ErrorMessage.Get();
    if (!notice.empty())
        platform::ShowMessageBox(std::wstring(kNoticeCaption), notice);
    return failed ? 1 : 0;
}

}  // namespace app
