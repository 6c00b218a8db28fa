#include "app/program.h"

namespace voltrix {

Program::Program(Platform& outside, PortIo& port)
    : platform(outside),
      ctx{s, port, formProgress, buffers, selection},
      timing(ctx, platform),
      regs(ctx, timing, hardwarePanel),
      addr(ctx, regs),
      reader(ctx, regs, timing),
      fastLatches(ctx, platform, regs),
      report(ctx, platform, platform, platform, platform, platform, form, regs, lastCommand),
      hardwarePanel(ctx, platform, form, report, detector),
      detector(ctx, platform, report, hardwarePanel, regs, timing, reader, portFile),
      portFile(ctx, platform, platform, report, regs, detector),
      options(ctx, report),
      flashCommands(ctx, platform, regs, timing, addr),
      flashId(ctx, platform, platform, report, regs, addr, reader, flashCommands),
      deviceSelection(ctx, report, addr, options),
      deviceList(ctx, form, deviceSelection, options, flashId, view),
      progress(ctx, report, regs, addr),
      deviceView(ctx, platform, platform, report, regs, addr, reader, commandScreen),
      view(ctx, platform, platform, platform, report, addr, bufferControls),
      bufferCommands(ctx, report, view, bufferControls),
      files(ctx, platform, report, view, bufferControls),
      serialBus(ctx, platform, regs, addr, reader),
      serial(ctx, platform, platform, report, regs, addr, serialBus, progress, commandScreen),
      deviceReader(ctx, platform, platform, report, regs, addr, reader, fastLatches, commandScreen,
                   serial),
      blank(ctx, platform, platform, report, regs, addr, reader, fastLatches, serial,
            commandScreen),
      verifier(ctx, platform, platform, report, regs, addr, reader, fastLatches, options, serial,
               commandScreen),
      eprom(ctx, platform, platform, report, regs, timing, addr, reader, progress),
      flash(ctx, platform, platform, report, regs, addr, reader, flashCommands, flashId, options,
            progress, commandScreen),
      erase(ctx, platform, platform, platform, report, regs, flash, serial, progress),
      routines(ctx, platform, platform, regs, timing, addr, eprom, flash, serial, progress,
               fastLatches),
      programCommand(ctx, platform, platform, platform, report, regs, addr, options, blank,
                     verifier, erase, routines, progress, commandScreen),
      editor(ctx, platform, platform, report, view, bufferControls, verifier.Differences(), files),
      deviceCommands(ctx, platform, form, report, editor, lastCommand,
                     {deviceReader, blank, verifier, programCommand, deviceView, flash, flashId,
                      flashCommands, erase}),
      bufferHandlers(ctx, form, view, deviceView, bufferCommands, files, editor, lastCommand),
      setupFiles(ctx, platform, report),
      setups(ctx, platform, form, report, setupFiles, files),
      commands(ctx, platform, platform, platform, form, bufferHandlers),
      startup(ctx, platform, form, report, regs, reader, hardwarePanel, portFile, deviceList) {
    WireEvents();
    // The speed the slider held before its change was wired.
    flashCommands.SetSpeedGap(deviceCommands.Choices().speedGapMs);
}

void Program::WireEvents() {
    MainForm& f = form;

    // Indicators and log.
    f.Error_label.Click = [this] { report.Error_label_Click(); };
    f.SystemLog.Change = [this] { report.SystemLog_Change(); };
    f.SystemLog.DblClick = [this] { report.SystemLog_DblClick(); };

    // Device and options.
    f.Device.Click = [this] { deviceList.Device_Click(); };
    f.Voltage_button.Click = [this](int i) { options.Voltage_button_Click(i); };
    f.Slider1.Change = [this] {
        deviceList.Slider1_Change();
        // The flash command sequences also run outside the device commands
        // (the selection of an AT29C256 probes its identifier).
        flashCommands.SetSpeedGap(deviceCommands.Choices().speedGapMs);
    };

    // Hardware.
    f.TestHardware_button.Click = [this] { hardwarePanel.TestHardware_button_Click(); };
    f.menuTestHardware.Click = [this] { hardwarePanel.TestHardware_button_Click(); };
    f.LPTSelection.Click = [this](int i) { hardwarePanel.LPTSelection_Click(i); };
    f.ForceVoltrix4.Click = [this] { hardwarePanel.ForceVoltrix4_Click(); };
    f.ForceVoltrix5.Click = [this] { hardwarePanel.ForceVoltrix5_Click(); };
    f.ForceVoltrix6.Click = [this] { hardwarePanel.ForceVoltrix6_Click(); };

    // Device commands and their menu twins.
    f.Read_button.Click = [this] { deviceCommands.Read_button_Click(); };
    f.menuReadCode.Click = [this] { deviceCommands.Read_button_Click(); };
    f.Blank_button.Click = [this] { deviceCommands.Blank_button_Click(); };
    f.menuBlankCheck.Click = [this] { deviceCommands.Blank_button_Click(); };
    f.Verify_button.Click = [this] { deviceCommands.Verify_button_Click(); };
    f.menuVerifyCode.Click = [this] { deviceCommands.Verify_button_Click(); };
    f.Program_button.Click = [this] { deviceCommands.Program_button_Click(); };
    f.menuProgramCode.Click = [this] { deviceCommands.Program_button_Click(); };
    f.menuAutoProgram.Click = [this] { deviceCommands.menuAutoProgram_Click(); };
    f.Display_button.Click = [this] { deviceCommands.Display_button_Click(); };
    f.menuDisplayCode.Click = [this] { deviceCommands.Display_button_Click(); };
    f.Erase_button.Click = [this] { bufferHandlers.Erase_button_Click(); };
    f.menuEraseCode.Click = [this] { bufferHandlers.Erase_button_Click(); };
    f.EraseFlash_button.Click = [this] { deviceCommands.EraseFlash_button_Click(); };
    // The menu twin of Erase Flsh runs the same command.
    f.menuEraseFlash.Click = [this] { deviceCommands.EraseFlash_button_Click(); };
    f.menuFlashShowCodeID.Click = [this] { deviceCommands.menuFlashShowCodeID_Click(); };

    // Buffer view.
    f.VScroll1.Change = [this] { bufferHandlers.VScroll1_Change(); };
    f.Show_button.Click = [this] { bufferHandlers.Show_button_Click(); };
    f.BufferDisplay.DblClick = [this] { bufferHandlers.BufferDisplay_DblClick(); };
    f.Command1.Click = [this] { bufferHandlers.Command1_Click(); };

    // Files.
    f.mnuFileOpenCode.Click = [this] { bufferHandlers.mnuFileOpenCode_Click(); };
    f.mnuFileOpenData.Click = [this] { bufferHandlers.mnuFileOpenData_Click(); };
    f.mnuFileSaveCode.Click = [this] { bufferHandlers.mnuFileSaveCode_Click(); };
    f.mnuFileSaveCodeAs.Click = [this] { bufferHandlers.mnuFileSaveCodeAs_Click(); };
    f.mnuFileSaveData.Click = [this] { bufferHandlers.mnuFileSaveData_Click(); };
    f.FileNameCodeText.Click = [this] { bufferHandlers.FileNameCodeText_Click(); };

    // Editing the code buffer and comparing it with the chip.
    f.mnuEditUndo.Click = [this] { bufferHandlers.mnuEditUndo_Click(); };
    f.mnuEditRedo.Click = [this] { bufferHandlers.mnuEditRedo_Click(); };
    f.mnuEditUseAsCode.Click = [this] { bufferHandlers.mnuEditUseAsCode_Click(); };
    f.mnuToolsCompare.Click = [this] { bufferHandlers.mnuToolsCompare_Click(); };

    // Setups.
    f.Setup.Click = [this] { setups.Setup_Click(); };
    for (int i = 0; i < 4; ++i) {
        f.LoadSetups[static_cast<size_t>(i)].Click = [this, i] { setups.LoadSetupClick(i + 1); };
        f.SaveSetups[static_cast<size_t>(i)].Click = [this, i] { setups.SaveSetupClick(i + 1); };
    }

    // Shell commands.
    f.mnuFileClose.Click = [this] { commands.mnuFileClose_Click(); };
    f.mnuFileExit.Click = [this] { commands.mnuFileExit_Click(); };
    f.mnuToolsOptions.Click = [this] { commands.mnuToolsOptions_Click(); };
    f.mnuHelpContents.Click = [this] { commands.mnuHelpContents_Click(); };
    f.mnuHelpSearchForHelpOn.Click = [this] { commands.mnuHelpSearchForHelpOn_Click(); };
    f.mnuHelpDeviceInfo.Click = [this] { commands.mnuHelpDeviceInfo_Click(); };
    f.mnuHelpAbout.Click = [this] { commands.mnuHelpAbout_Click(); };
    f.frmAbout.cmdOK.Click = [this] { commands.cmdOK_Click(); };
    f.frmAbout.cmdSysInfo.Click = [this] { commands.cmdSysInfo_Click(); };
}

}  // namespace voltrix
