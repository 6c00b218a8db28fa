#pragma once

namespace voltrix {

// The progress of a long operation: a count that runs from 0 to a maximum.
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
};

}  // namespace voltrix
