#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Reporting;

class ProgrammingReport {
public:
    ProgrammingReport(Context& ctx, Reporting& report) : ctx_(ctx), report_(report) {}

    void ReportProgrammingFailure();
    void GoProgressiveBar1();

private:
    Context& ctx_;
    Reporting& report_;
};

}  // namespace voltrix
