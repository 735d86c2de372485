#pragma once
// Shared pieces of the task tests: a fixture with a messenger that records "Exception"
// and "QuitApplication", tasks that run a function, and a watchdog that fails a test
// which would otherwise hang.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Messager.h"
#include "core/NyException.h"
#include "core/Tasks.h"
#include "core/Timer.h"
#include "core/messages/CoreMessages.h"

namespace tasktest {

// Ends the test program with a message when its scope is not left in time.
class Watchdog {
public:
    explicit Watchdog(const char* pWhat, int pSeconds = 60) : _What(pWhat) {
        _Thread = std::thread([this, pSeconds] {
            std::unique_lock<std::mutex> lock(_Mutex);
            if (!_Condition.wait_for(lock, std::chrono::seconds(pSeconds), [this] { return _Done; })) {
                std::fprintf(stderr, "Watchdog: '%s' did not finish within %d s (a frame never ended)\n", _What,
                             pSeconds);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Done = true;
        }
        _Condition.notify_all();
        _Thread.join();
    }

private:
    const char* _What;
    std::mutex _Mutex;
    std::condition_variable _Condition;
    bool _Done = false;
    std::thread _Thread;
};

// A task that runs a function.
class FnTask : public tsk::Task {
public:
    explicit FnTask(const std::string& pName, std::function<void(uint32_t)> pWork = nullptr) : _Fn(pWork) {
        _Name = pName;
    }
    void Work(uint32_t pThread) override {
        if (_Fn)
            _Fn(pThread);
    }
    std::function<void(uint32_t)> _Fn;
};

// Names in the order their tasks ran, from any thread.
class RunLog {
public:
    void Add(const std::string& pName) {
        std::lock_guard<std::mutex> lock(_Mutex);
        _Names.push_back(pName);
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(_Mutex);
        std::vector<std::string> names;
        names.swap(_Names);
        return names;
    }

private:
    std::mutex _Mutex;
    std::vector<std::string> _Names;
};

// A messenger with every name registered and the program's own handlers of "Exception"
// and "QuitApplication" in front, as start-up connects them.
class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static sys::Timer timer;
        sys::MainTimer = &timer;
        msgr::RegisterMessages(&_Messager, nullptr, nullptr);
        _Messager.GetSignal("Exception")->connect([this](msgr::MessagePtr* pMessage) {
            const msgr::MsgException* payload = static_cast<const msgr::MsgException*>(pMessage->get());
            std::lock_guard<std::mutex> lock(_Mutex);
            _Exceptions.push_back(payload->_Exception);
        });
        _Messager.GetSignal("QuitApplication")->connect([this](msgr::MessagePtr*) {
            std::lock_guard<std::mutex> lock(_Mutex);
            ++_Quits;
        });
    }

    std::vector<NyException> Exceptions() {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Exceptions;
    }

    void SendQuit() { (*_Messager.GetSignal("QuitApplication"))(nullptr); }

    msgr::Messager _Messager;
    std::mutex _Mutex;
    std::vector<NyException> _Exceptions;
    int _Quits = 0;
};

}  // namespace tasktest
