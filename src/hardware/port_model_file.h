#pragma once

#include "app/context.h"

namespace voltrix {

class Detector;

class PortModelFile {
public:
    PortModelFile(Context& ctx, Detector& detector) : ctx_(ctx), detector_(detector) {}

    void SavePortModelFile();
    void LoadPortModelFile();

private:
    Context& ctx_;
    Detector& detector_;
};

}  // namespace voltrix
