#pragma once

#include <string>

namespace voltrix {

// Plays the program's sound files.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;

    // Starts playing a sound file and returns at once; a missing file plays
    // the system's default sound.
    virtual void PlaySound(const std::string& path) = 0;
};

}  // namespace voltrix
