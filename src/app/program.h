#pragma once

#include "app/buffer_controls.h"
#include "app/buffer_handlers.h"
#include "app/commands.h"
#include "app/device_command_handlers.h"
#include "app/device_list_handlers.h"
#include "app/form_choices.h"
#include "app/form_command_screen.h"
#include "app/form_progress.h"
#include "app/hardware_panel.h"
#include "app/last_command.h"
#include "app/main_form.h"
#include "app/range_controls.h"
#include "app/reporting.h"
#include "app/setup_handlers.h"
#include "app/startup.h"
#include "base/buffer_state.h"
#include "base/context.h"
#include "base/platform.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "buffers/binary_files.h"
#include "buffers/buffer_commands.h"
#include "buffers/buffer_editor.h"
#include "buffers/hex_view.h"
#include "devices/device_selection.h"
#include "devices/programming_options.h"
#include "hardware/addressing.h"
#include "hardware/byte_reader.h"
#include "hardware/detector.h"
#include "hardware/fast_latches.h"
#include "hardware/port_model_file.h"
#include "hardware/registers.h"
#include "hardware/timing.h"
#include "operations/blank_check.h"
#include "operations/device_reader.h"
#include "operations/device_view.h"
#include "operations/eprom_algorithms.h"
#include "operations/erase_command.h"
#include "operations/flash/flash_commands.h"
#include "operations/flash/flash_id.h"
#include "operations/flash/flash_programming.h"
#include "operations/program_command.h"
#include "operations/program_routines.h"
#include "operations/programming_report.h"
#include "operations/serial/serial_bus.h"
#include "operations/serial/serial_eeprom.h"
#include "operations/verifier.h"
#include "setups/setup_files.h"

namespace voltrix {

// The composition root: builds every subsystem on one shared context and
// wires the controls' events to their handlers. Front ends create one
// Program, call Start() (the window's load event) and Stop() (its unload).
class Program {
  public:
    Program(Platform& platform, PortIo& port);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Start() { startup.Form_Load(); }
    void Stop() { startup.Form_Unload(); }

    // The world outside as the front end handed it over; the subsystems
    // below each take only the roles of it that they use.
    Platform& platform;
    State s;
    LastCommand lastCommand;
    BufferState buffers;
    SelectionState selection;
    MainForm form;
    FormProgress formProgress{form.ProgressBar1};
    BufferControls bufferControls{form};
    Context ctx;
    // Bound to the view, which is built further down; used only once a
    // command runs.
    FormCommandScreen commandScreen{form, view};

    Timing timing;
    Registers regs;
    Addressing addr;
    ByteReader reader;
    FastLatches fastLatches;
    Reporting report;
    HardwarePanel hardwarePanel;
    Detector detector;
    PortModelFile portFile;
    ProgrammingOptions options;
    FlashCommands flashCommands;
    FlashId flashId;
    DeviceSelection deviceSelection;
    DeviceListHandlers deviceList;
    ProgrammingReport progress;
    DeviceView deviceView;
    HexView view;
    BufferCommands bufferCommands;
    BinaryFiles files;
    SerialBus serialBus;
    SerialEeprom serial;
    DeviceReader deviceReader;
    BlankChecker blank;
    Verifier verifier;
    EpromAlgorithms eprom;
    FlashProgramming flash;
    EraseCommand erase;
    ProgramRoutines routines;
    ProgramCommand programCommand;
    BufferEditor editor;
    DeviceCommandHandlers deviceCommands;
    BufferHandlers bufferHandlers;
    RangeControls rangeControls{form, selection, platform, report};
    SetupFiles setupFiles;
    SetupHandlers setups;
    Commands commands;
    Startup startup;

  private:
    void WireEvents();
};

}  // namespace voltrix
