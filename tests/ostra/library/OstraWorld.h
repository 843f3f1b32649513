// The in-process world of Ostra's window tests: the simulated Tolvan.dll
// loaded afresh for each test (its kept state starts empty), its scenario
// file and call record beside the test program, the English texts, and a
// watcher that answers the modal windows a test provokes.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ostra/include/TolvanTypes.h"

namespace ostratest {

// One value of the scenario file.
struct Setting {
    const char* section;
    const char* key;
    std::string value;
};
// The demonstration scenario of sim/tolvan, with these values changed.
void WriteScenario(const std::vector<Setting>& settings = {});
// Changes values of the scenario file in place.
void ChangeScenario(const std::vector<Setting>& settings);
std::vector<std::string> CallLines();
// The lines of one entry point, without its name.
std::vector<std::string> CallsOf(const std::string& name);
// The bytes of the first "#" argument of a call line.
std::vector<uint8_t> FirstRecord(const std::string& arguments);

class OstraWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Waits on a thread of its own for a top-level window of this process with
// the title, then runs the action on it (with SendMessage: the test thread is
// inside the window's modal loop) and ends; gives up after the timeout.
class ModalAnswer {
public:
    ModalAnswer(const std::string& title, std::function<void(HWND)> action, DWORD timeoutMs = 20000);
    ~ModalAnswer();
    bool Answered() const { return answered_; }

private:
    std::atomic<bool> answered_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Answers a message box titled as the program's boxes with OK and keeps its text.
class MessageBoxAnswer {
public:
    MessageBoxAnswer();
    std::string Text() const { return *text_; }
    bool Answered() const { return answer_.Answered(); }

private:
    std::shared_ptr<std::string> text_;
    ModalAnswer answer_;
};

// Clicks a button of a window by identifier, as the user does.
void Click(HWND window, int id);
// Selects a combo row and tells the window, as the user does.
void SelectRow(HWND window, int id, int row);
std::string ItemText(HWND window, int id);
// The rows of a list view as texts of its first columns.
std::vector<std::vector<std::string>> ListRows(HWND list, int columns);

} // namespace ostratest
