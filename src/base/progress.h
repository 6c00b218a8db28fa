#pragma once

#include <string>
#include <utility>

namespace voltrix {

// The progress of a long operation: a count that runs from 0 to a maximum,
// and the name of the operation that runs.
// The roof shows it as the window's progress bar. Walks step it once per
// page, never per byte.
class Progress {
  public:
    virtual ~Progress() = default;

    virtual int Value() const = 0;
    virtual int Max() const = 0;
    virtual void SetValue(int value) = 0;
    virtual void SetMax(int max) = 0;

    // Value 0 of max.
    void Begin(int max) {
        SetValue(0);
        SetMax(max);
    }
    // One step on, never past the maximum.
    void Step() {
        const int value = Value();
        if (value < Max())
            SetValue(value + 1);
    }

    // The running device operation names itself as it starts ("Reading",
    // "Blank check", "Verifying", ...): the front ends show the name, and
    // the stage a command ended in is the last one named. A front end clears
    // it before it starts a command.
    void NameOperation(std::string name) {
        operation_ = std::move(name);
        OperationNamed();
    }
    const std::string& OperationName() const { return operation_; }
    void ClearOperationName() { operation_.clear(); }

  protected:
    // An operation has just named itself.
    virtual void OperationNamed() {}

  private:
    std::string operation_;
};

}  // namespace voltrix
