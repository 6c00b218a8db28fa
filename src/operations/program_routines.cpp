/*
 * Turns a programming algorithm into a call of the code that carries it out. Run looks the
 * algorithm up in a static table whose rows hold one function for the exact sequence and one,
 * possibly null, for the fast, and passes itself to the one chosen. Some fast rows call a separate
 * fast object; others run the exact flash routine with a fast helper attached to flash_ for that
 * one call.
 */
#include "operations/program_routines.h"

#include "operations/eprom_algorithms.h"
#include "operations/flash/flash_programming.h"
#include "operations/serial/serial_eeprom.h"

namespace voltrix {

struct ProgramRoutines::Routine {
    ProgramAlgorithm algorithm;
    Outcome (*exact)(ProgramRoutines&);
    Outcome (*fast)(ProgramRoutines&);  // nullptr: none
};

// Find takes the first match, so a second row for the same algorithm would never be reached. The
// lambdas capture nothing, which lets them convert to plain function pointers; the object arrives
// as r.
const ProgramRoutines::Routine ProgramRoutines::kRoutines[] = {
    {ProgramAlgorithm::P2732, [](ProgramRoutines& r) { return r.eprom_.P2732(); },
     [](ProgramRoutines& r) { return r.fastEprom_.P2732(); }},
    {ProgramAlgorithm::P2764_128, [](ProgramRoutines& r) { return r.eprom_.P2764_128(); },
     [](ProgramRoutines& r) { return r.fastEprom_.P2764_128(); }},
    {ProgramAlgorithm::P27256_040, [](ProgramRoutines& r) { return r.eprom_.P27256_040(); },
     [](ProgramRoutines& r) { return r.fastEprom_.P27256_040(); }},
    {ProgramAlgorithm::P27080, [](ProgramRoutines& r) { return r.eprom_.P27080(); },
     [](ProgramRoutines& r) { return r.fastEprom_.P27080(); }},
    {ProgramAlgorithm::P27010_020, [](ProgramRoutines& r) { return r.eprom_.P27010_020(); },
     [](ProgramRoutines& r) { return r.fastEprom_.P27010_020(); }},
    {ProgramAlgorithm::P28C256, [](ProgramRoutines& r) { return r.flash_.P28C256(); },
     [](ProgramRoutines& r) { return r.WithFastPages(&FlashProgramming::P28C256); }},
    {ProgramAlgorithm::P29C256, [](ProgramRoutines& r) { return r.flash_.P29C256(); },
     [](ProgramRoutines& r) { return r.WithFastPages(&FlashProgramming::P29C256); }},
    {ProgramAlgorithm::Flash29F, [](ProgramRoutines& r) { return r.flash_.ProgramFlash(); },
     [](ProgramRoutines& r) { return r.fastFlash_.ProgramFlash(); }},
    {ProgramAlgorithm::P28F010, [](ProgramRoutines& r) { return r.flash_.P28F010(); },
     [](ProgramRoutines& r) { return r.Fast28F010(); }},
    {ProgramAlgorithm::Serial24Cxx, [](ProgramRoutines& r) { return r.serial_.Program24CXX(); },
     nullptr},
};

const ProgramRoutines::Routine* ProgramRoutines::Find(ProgramAlgorithm algorithm) {
    for (const Routine& routine : kRoutines)
        if (routine.algorithm == algorithm)
            return &routine;
    return nullptr;
}

bool ProgramRoutines::Has(ProgramAlgorithm algorithm) {
    return Find(algorithm) != nullptr;
}

Outcome ProgramRoutines::Run(ProgramAlgorithm algorithm, bool fast) {
    const Routine* routine = Find(algorithm);
    if (routine == nullptr)
        return Outcome::NotAvailable;
    // Serial24Cxx has a null fast entry, so with fast set it falls through to the exact call
    // below.
    if (fast && routine->fast != nullptr)
        return routine->fast(*this);
    return routine->exact(*this);
}

Outcome ProgramRoutines::Fast28F010() {
    // flash_ is shared with the exact sequences, so the helper is detached again before returning;
    // left attached, it would still be set when a later exact run starts.
    flash_.fast28F = &fastFlash_;
    const Outcome outcome = flash_.P28F010();
    flash_.fast28F = nullptr;
    return outcome;
}

Outcome ProgramRoutines::WithFastPages(Outcome (FlashProgramming::*routine)()) {
    flash_.fastPages = &fastPages_;
    const Outcome outcome = (flash_.*routine)();
    flash_.fastPages = nullptr;
    return outcome;
}

}  // namespace voltrix
