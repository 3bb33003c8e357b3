#pragma once

#include <string>
#include <vector>

namespace VelmTest
{

// Every GL context a test program opens is a debug context, and every message of type error
// the driver sends fails the test that was running (or, outside any test, the program).
//
// Called by the main before the tests: asks SDL for debug contexts and hooks the check into
// the test run. The engine opens its context inside a test, so the callback is installed at
// the next test boundary and the messages stored in the context's log until then are read
// back and charged to that test.
void WatchGLErrors();
// Called by the main after the tests: reads what is left in the log and prints every error
// the program saw. Returns how many there were.
int FinishGLErrorWatch();

// Inside its scope, GL errors are collected instead of failing the test: for a test that
// makes one on purpose, a shader that does not compile for instance. Scopes do not nest.
class ExpectedGLErrors
{
public:
    ExpectedGLErrors();
    ~ExpectedGLErrors();
    ExpectedGLErrors(const ExpectedGLErrors&) = delete;
    ExpectedGLErrors& operator=(const ExpectedGLErrors&) = delete;
    // The messages seen so far ("GL error: source shader compiler, id 1: 0:3(35): error: ...").
    const std::vector<std::string>& Messages() const { return messages; }

private:
    friend void RecordExpected(const std::string& text);
    std::vector<std::string> messages;
};

} // namespace VelmTest
