#pragma once

#include <cstdint>

namespace voltrix {

// What the board search, the port/model file and the operator's forced
// model show, and the program lamp's label that blinks with the board lamp.
// The roof binds it to the hardware caption, the ready lamp, the port
// options and the labels; hardware/ never sees those.
class BoardDisplay {
  public:
    virtual ~BoardDisplay() = default;

    // A board answered at port, which is now the port in use: the ready lamp
    // lights and the port becomes the chosen one of the three.
    virtual void ShowPortFound(std::int16_t port) = 0;
    // The board at port is a model 4, 5 or 6.
    virtual void ShowModelFound(int model, std::int16_t port) = 0;
    // The operator set the model by hand.
    virtual void ShowModelForced(int model) = 0;
    // The board lamp changed over: its label changes with it, from grey to
    // lit and from any other colour to grey. Called once every few dozen
    // bytes of a programming walk, never per byte.
    virtual void ToggleProgramIndicator() = 0;
};

}  // namespace voltrix
