// Writes the program's event sounds as short sine-tone .wav files into the
// folder given on the command line: 16-bit mono PCM, with a soft attack and
// release so no tone clicks.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    double hertz;
    double seconds;
};

struct Sound {
    const char* file;
    std::vector<Note> notes;
};

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::vector<std::int16_t> Render(const std::vector<Note>& notes) {
    std::vector<std::int16_t> samples;
    const int ramp = kRate / 200;  // 5 ms
    for (const Note& n : notes) {
        const int count = static_cast<int>(n.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            double gain = 0.45;
            if (i < ramp)
                gain *= static_cast<double>(i) / ramp;
            if (count - i < ramp)
                gain *= static_cast<double>(count - i) / ramp;
            const double v = n.hertz > 0 ? std::sin(2 * kPi * n.hertz * i / kRate) * gain : 0.0;
            samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
        }
    }
    return samples;
}

bool Write(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);         // format chunk size
    PutLe(out, 1, 2);          // PCM
    PutLe(out, 1, 2);          // mono
    PutLe(out, kRate, 4);      // sample rate
    PutLe(out, kRate * 2, 4);  // byte rate
    PutLe(out, 2, 2);          // block align
    PutLe(out, 16, 2);         // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_tones FOLDER\n";
        return 2;
    }
    const std::vector<Sound> sounds = {
        {"init.wav", {{523.25, 0.09}, {659.25, 0.09}, {783.99, 0.16}}},
        {"done.wav", {{880.0, 0.12}, {0, 0.04}, {880.0, 0.12}}},
        {"slide.wav", {{1318.5, 0.04}}},
        {"ok.wav", {{987.77, 0.08}, {1318.5, 0.14}}},
        {"error.wav", {{311.13, 0.18}, {0, 0.05}, {233.08, 0.32}}},
    };
    for (const Sound& s : sounds) {
        const std::string path = std::string(argv[1]) + "/" + s.file;
        if (!Write(path, Render(s.notes))) {
            std::cerr << "make_tones: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
