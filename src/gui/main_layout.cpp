// The controls of the main window and their placement.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/program.h"
#include "app/progress_status.h"
#include "base/stop_request.h"
#include "gui/buffer_tools.h"
#include "gui/color_map.h"
#include "gui/device_search.h"
#include "gui/difference_panel.h"
#include "gui/event_widgets.h"
#include "gui/fonts.h"
#include "gui/hex_editor.h"
#include "gui/main_window.h"

namespace voltrix::gui {

namespace {

QString Name(const Control& c) {
    return QString::fromStdString(c.Name);
}

const QColor kPanelBack(0x1E, 0x2A, 0x38);

// Indicators sit on a dark panel: lit (white) and dimmed (grey text) must
// both read well, and still be told apart at a glance.
void MakeIndicatorPanel(QWidget* panel) {
    QPalette p = panel->palette();
    const QColor back = kPanelBack;
    const QColor dim(0x8C, 0x96, 0xA0);
    p.setColor(QPalette::Window, back);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, g == QPalette::Disabled ? dim : Qt::white);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
}

}  // namespace

QWidget* MainWindow::BuildCentralWidget() {
    MainForm& f = program_.form;
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("centralWidget"));

    auto button = [this](CommandButton& model) {
        auto* b = new QPushButton(QString::fromStdString(model.Caption));
        b->setObjectName(Name(model));
        connect(b, &QPushButton::clicked, this,
                [this, &model] { Forward([&model] { model.PerformClick(); }); });
        return b;
    };
    auto label = [this](Label& model) {
        auto* l = new ClickLabel(QString::fromStdString(model.Caption));
        l->setObjectName(Name(model));
        l->onClick = [this, &model] {
            Forward([&model] {
                if (model.Enabled && model.Click)
                    model.Click();
            });
        };
        l->onDoubleClick = [this, &model] {
            Forward([&model] {
                if (model.Enabled && model.DblClick)
                    model.DblClick();
            });
        };
        return l;
    };
    auto check = [this](CheckBox& model) {
        auto* c = new QCheckBox(QString::fromStdString(model.Caption));
        c->setObjectName(Name(model));
        connect(c, &QCheckBox::clicked, this, [this, &model](bool checked) {
            Forward([&model, checked] { model.Value = checked ? 1 : 0; });
        });
        return c;
    };
    auto frame = [](Frame& model) {
        auto* g = new QGroupBox(QString::fromStdString(model.Caption));
        g->setObjectName(Name(model));
        return g;
    };
    auto options = [this](OptionGroup& model, const QString& groupName, QGridLayout* grid,
                          int columns) {
        auto* group = new QButtonGroup(this);
        group->setObjectName(groupName);
        for (int i = 0; i < model.Count(); ++i) {
            auto* r = new QRadioButton(QString::fromStdString(model[i].Caption));
            r->setObjectName(Name(model[i]));
            group->addButton(r, i);
            grid->addWidget(r, i / columns, i % columns);
        }
        connect(group, &QButtonGroup::idClicked, this,
                [this, &model](int id) { Forward([&model, id] { model.SetValue(id, true); }); });
        return group;
    };
    auto textBox = [this](TextBox& model) {
        auto* t = new LogTextEdit;
        t->setObjectName(Name(model));
        t->onDoubleClick = [this, &model] {
            Forward([&model] {
                if (model.Enabled && model.DblClick)
                    model.DblClick();
            });
        };
        return t;
    };

    // Device choice.
    ClickLabel* pleaseSelect = label(f.PleaseSelect);
    // The prompt goes with the first selection; its place stays, so the
    // controls below do not jump up under the operator's pointer.
    {
        QSizePolicy keep = pleaseSelect->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        pleaseSelect->setSizePolicy(keep);
    }
    auto* device = new QComboBox;
    device->setObjectName(Name(f.Device));
    device->setEditable(true);
    device->lineEdit()->setReadOnly(true);
    device->setInsertPolicy(QComboBox::NoInsert);
    device->setMaxVisibleItems(20);
    device->setMinimumContentsLength(34);
    new PopupOnClick(device);
    connect(device, &QComboBox::activated, this, [this](int index) {
        Forward([this, index] { program_.form.Device.SetListIndex(index); });
    });
    deviceSearch_ = new DeviceSearch(device, [this](int index) {
        Forward([this, index] { program_.form.Device.SetListIndex(index); });
    });
    // The range the commands keep to, beside the device once one is set.
    ClickLabel* deviceRange = label(f.DeviceRange);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(pleaseSelect);
    selectRow->addWidget(deviceRange);
    selectRow->addWidget(deviceSearch_->Field(), 1);

    // Programming options.
    QGroupBox* voltage = frame(f.FrameVoltageSelection);
    auto* voltageGrid = new QGridLayout(voltage);
    QButtonGroup* voltageGroup = options(f.Voltage_button, "Voltage_button", voltageGrid, 4);
    QGroupBox* hiLow = frame(f.Frame10);
    auto* hiLowGrid = new QGridLayout(hiLow);
    QButtonGroup* hiLowGroup = options(f.HiLow_button, "HiLow_button", hiLowGrid, 3);
    QGroupBox* auto5 = frame(f.Frame5);
    auto* autoGrid = new QGridLayout(auto5);
    QCheckBox* blankFirst = check(f.CheckBlankPriorProgramming);
    QCheckBox* verifyAfter = check(f.VerifyAfterProgramming);
    QCheckBox* codeCheck = check(f.CheckCode);
    QCheckBox* dataCheck = check(f.CheckData);
    QCheckBox* fastSequences = check(f.FastSequences);
    QCheckBox* eraseFirst = check(f.EraseBeforeProgramming);
    autoGrid->addWidget(blankFirst, 0, 0);
    autoGrid->addWidget(codeCheck, 0, 1);
    autoGrid->addWidget(verifyAfter, 1, 0);
    autoGrid->addWidget(dataCheck, 1, 1);
    autoGrid->addWidget(eraseFirst, 2, 0);
    autoGrid->addWidget(fastSequences, 3, 0);

    ClickLabel* speedLabel = label(f.SpeedLabel);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(Name(f.Slider1));
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(1);
    // A drag reports its position once, when the handle is let go; keys
    // and clicks on the groove report each step they make.
    slider->setTracking(false);
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        Forward([this, value] { program_.form.Slider1.SetValue(value); });
    });
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(slider, 1);

    // Port and hardware.
    QGroupBox* lpt = frame(f.FrameLPT);
    auto* lptGrid = new QGridLayout(lpt);
    QButtonGroup* lptGroup = options(f.LPTSelection, "LPTSelection", lptGrid, 3);
    auto* portSelected = new QLineEdit;
    portSelected->setObjectName(Name(f.PortSelected));
    portSelected->setMaximumWidth(90);
    connect(portSelected, &QLineEdit::textEdited, this, [this](const QString& text) {
        Forward([this, text] { program_.form.PortSelected.SetText(text.toStdString()); });
    });
    QPushButton* testPort = button(f.TestHardware_button);
    lptGrid->addWidget(portSelected, 1, 0);
    lptGrid->addWidget(testPort, 1, 1, 1, 2);
    QGroupBox* hardware = frame(f.FrameHardware);
    auto* hardwareLayout = new QVBoxLayout(hardware);
    ClickLabel* hardwareFound = label(f.VoltrixHardwareFound);
    hardwareFound->setAlignment(Qt::AlignCenter);
    QFont bold = hardwareFound->font();
    bold.setBold(true);
    hardwareFound->setFont(bold);
    // The board label is yellow (no board), pink (forced model) or in the
    // button-text colour (board found). Yellow and pink vanish on the light
    // window face, so the label sits on the indicators' dark panel while its
    // colour is a light one, and on the face otherwise.
    auto* hardwarePanel = new QWidget;
    hardwarePanel->setObjectName(QStringLiteral("HardwarePanel"));
    hardwarePanel->setAutoFillBackground(true);
    auto* hardwarePanelLayout = new QVBoxLayout(hardwarePanel);
    hardwarePanelLayout->setContentsMargins(4, 4, 4, 4);
    hardwarePanelLayout->addWidget(hardwareFound);
    hardwareLayout->addWidget(hardwarePanel);
    binder_.Add([hardwarePanel, &model = f.VoltrixHardwareFound, face = hardwarePanel->palette(),
                 shown = -1]() mutable {
        const QColor fore = ToQColor(model.ForeColor, face);
        // Perceived brightness: pure yellow is as bright as a colour gets,
        // though its HSL lightness is only half.
        const bool light = !IsSystemColor(model.ForeColor) &&
                           0.299 * fore.red() + 0.587 * fore.green() + 0.114 * fore.blue() > 160;
        if (shown == int(light))
            return;
        shown = light;
        QPalette p = face;
        if (light)
            p.setColor(QPalette::Window, kPanelBack);
        hardwarePanel->setPalette(p);
    });

    auto* left = new QVBoxLayout;
    left->addLayout(selectRow);
    left->addWidget(device);
    left->addWidget(voltage);
    left->addWidget(hiLow);
    left->addWidget(auto5);
    left->addLayout(speedRow);
    left->addWidget(lpt);
    left->addWidget(hardware);
    left->addStretch(1);

    // Indicators and command buttons.
    auto* indicators = new QWidget;
    indicators->setObjectName(QStringLiteral("IndicatorPanel"));
    MakeIndicatorPanel(indicators);
    auto* indicatorGrid = new QGridLayout(indicators);
    ClickLabel* lamps[] = {label(f.Error_label), label(f.Program_label), label(f.DataFlow_label),
                           label(f.Ready_label)};
    for (int i = 0; i < 4; ++i) {
        lamps[i]->setFont(bold);
        lamps[i]->setAlignment(Qt::AlignCenter);
        indicatorGrid->addWidget(lamps[i], i / 2, i % 2);
    }
    CommandButton* commands[] = {&f.Read_button,       &f.Display_button, &f.Blank_button,
                                 &f.Program_button,    &f.Verify_button,  &f.Erase_button,
                                 &f.EraseFlash_button, &f.Command1};
    auto* middle = new QVBoxLayout;
    middle->addWidget(indicators);
    std::vector<QPushButton*> commandButtons;
    for (CommandButton* c : commands) {
        commandButtons.push_back(button(*c));
        middle->addWidget(commandButtons.back());
    }
    // Shown while an operation runs; the gate lets its clicks through.
    stopButton_ = new QPushButton(QStringLiteral("Stop"));
    stopButton_->setObjectName(QStringLiteral("Stop_button"));
    stopButton_->setToolTip(QStringLiteral("Stop the running operation (Esc)"));
    {
        QSizePolicy keep = stopButton_->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        stopButton_->setSizePolicy(keep);
        QFont boldStop = stopButton_->font();
        boldStop.setBold(true);
        stopButton_->setFont(boldStop);
    }
    stopButton_->hide();
    connect(stopButton_, &QPushButton::clicked, this, [this] { StopOperation(); });
    gate_.SetStopControl(stopButton_, [this] { StopOperation(); });
    middle->addWidget(stopButton_);
    middle->addStretch(1);

    // Files and the buffer view.
    auto filePanel = [&](Label& caption, Label& name, Label& size, Label* sums) {
        auto* box = new QFrame;
        box->setFrameShape(QFrame::StyledPanel);
        auto* row = new QGridLayout(box);
        row->setVerticalSpacing(0);
        ClickLabel* c = label(caption);
        ClickLabel* n = label(name);
        ClickLabel* s = label(size);
        n->setCursor(Qt::PointingHandCursor);
        n->setMinimumWidth(200);
        n->setTextInteractionFlags(Qt::NoTextInteraction);
        row->addWidget(c, 0, 0);
        row->addWidget(n, 0, 1);
        row->addWidget(s, 0, 2);
        row->setColumnStretch(1, 1);
        binder_.Bind(c, caption);
        binder_.Bind(n, name);
        binder_.Bind(s, size);
        if (sums) {
            // Under the size, right-aligned: the path keeps the row's width.
            ClickLabel* m = label(*sums);
            m->setTextInteractionFlags(Qt::TextSelectableByMouse);
            row->addWidget(m, 1, 1, 1, 2, Qt::AlignRight);
            binder_.Bind(m, *sums);
        }
        // The panel goes with its labels (the data panel only shows for
        // devices with a data area).
        binder_.Add([box, &caption, &name, &size] {
            const bool shown = caption.Visible || name.Visible || size.Visible;
            if (box->isHidden() == shown)
                box->setVisible(shown);
        });
        return box;
    };
    QWidget* codePanel =
        filePanel(f.FileNameCodeLabel, f.FileNameCodeText, f.FileNameCodeSize, &f.FileNameCodeSums);
    QWidget* dataPanel =
        filePanel(f.FileNameDataLabel, f.FileNameDataText, f.FileNameDataSize, nullptr);

    QGroupBox* frame3 = frame(f.Frame3);
    auto* viewGrid = new QGridLayout(frame3);
    LogTextEdit* bufferDisplay = textBox(f.BufferDisplay);
    bufferDisplay->setFont(FixedPitchFont(QString::fromStdString(f.BufferDisplay.FontName)));
    bufferDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
    {
        // A code page: an empty first line and 16 lines of 62 characters.
        const QFontMetrics m(bufferDisplay->font());
        bufferDisplay->setMinimumSize(m.horizontalAdvance(QString(64, 'W')) + 12,
                                      m.lineSpacing() * 17 + 12);
    }
    auto* scroll = new QScrollBar(Qt::Vertical);
    scroll->setObjectName(Name(f.VScroll1));
    connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
        Forward([this, value] { program_.form.VScroll1.SetValue(value); });
    });
    QPushButton* show = button(f.Show_button);
    bufferTools_ = new BufferTools(program_, bufferDisplay,
                                   [this](const std::function<void()>& e) { Forward(e); });
    bufferTools_->setParent(this);
    bufferTools_->SetRelayout([this] { RefreshFromModel(); });
    // Typing over the page edits the code buffer; not while a command runs.
    hexEditor_ = new HexEditor(
        bufferDisplay, program_.editor, [this](const std::function<void()>& e) { Forward(e); },
        [this] { return gate_.CommandRunning(); });
    hexEditor_->SetTell([this](const std::string& text) { bufferTools_->Answer(text); });
    bufferDisplay->setToolTip(QString::fromStdString(f.BufferDisplay.ToolTipText));
    differences_ = new DifferencePanel(
        program_.editor, [this] { return program_.bufferHandlers.Lane(); },
        [this](std::int32_t a) { ShowBufferAddress(a); },
        [this] { Forward([this] { program_.editor.CloseDifferences(); }); });
    // The list takes what the page leaves: a few lines at the first-run
    // size, more as the window grows; the page's rows never go under it.
    differences_->setMaximumHeight(QFontMetrics(bufferDisplay->font()).lineSpacing() * 12);
    viewGrid->addWidget(bufferDisplay, 0, 0);
    viewGrid->addWidget(scroll, 0, 1);
    auto* viewFoot = new QHBoxLayout;
    viewFoot->addWidget(bufferTools_->ToolRow(), 1);
    viewFoot->addWidget(show);
    viewGrid->addLayout(viewFoot, 1, 0, 1, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(codePanel);
    right->addWidget(dataPanel);
    right->addWidget(frame3, 1);
    right->addWidget(differences_, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(right, 1);

    LogTextEdit* log = textBox(f.SystemLog);
    {
        const QFontMetrics m(log->font());
        log->setMinimumHeight(m.lineSpacing() * 6 + 12);
    }
    auto* progress = new QProgressBar;
    progress->setObjectName(Name(f.ProgressBar1));
    // The percentage shows while an operation runs.
    progress->setTextVisible(false);
    progress->setFormat(QStringLiteral("%p%"));
    progress->setAlignment(Qt::AlignCenter);
    progressBar_ = progress;

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top, 3);
    layout->addWidget(log, 1);
    layout->addWidget(progress);

    statusBar()->setObjectName(Name(f.sbStatusBar));
    auto* progressText = new QLabel;
    progressText->setObjectName(QStringLiteral("ProgressText"));
    {
        // A fixed size: the text changes at every repaint of a long
        // operation, and a label of fixed size does not lay the status bar
        // out again each time.
        const QFontMetrics m(progressText->font());
        int width = 0;
        for (const std::string& widest : ProgressStatus::WidestTexts())
            width = std::max(width, m.horizontalAdvance(QString::fromStdString(widest)));
        progressText->setFixedSize(width + m.averageCharWidth(), m.height() + 4);
        progressText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    statusBar()->addPermanentWidget(progressText);
    progress_ = std::make_unique<ProgressStatus>([progressText](const std::string& text) {
        progressText->setText(QString::fromStdString(text));
    });

    // Bind once everything is parented, so each widget's palette is final.
    binder_.Bind(pleaseSelect, f.PleaseSelect);
    binder_.Bind(deviceRange, f.DeviceRange);
    binder_.Bind(device, f.Device);
    binder_.Bind(voltage, f.FrameVoltageSelection);
    binder_.Bind(voltageGroup, f.Voltage_button);
    binder_.Bind(hiLow, f.Frame10);
    binder_.Bind(hiLowGroup, f.HiLow_button);
    binder_.Bind(auto5, f.Frame5);
    binder_.Bind(blankFirst, f.CheckBlankPriorProgramming);
    binder_.Bind(verifyAfter, f.VerifyAfterProgramming);
    binder_.Bind(codeCheck, f.CheckCode);
    binder_.Bind(dataCheck, f.CheckData);
    binder_.Bind(fastSequences, f.FastSequences);
    binder_.Bind(eraseFirst, f.EraseBeforeProgramming);
    binder_.Bind(speedLabel, f.SpeedLabel);
    binder_.Bind(slider, f.Slider1);
    binder_.Bind(lpt, f.FrameLPT);
    binder_.Bind(lptGroup, f.LPTSelection);
    binder_.Bind(portSelected, f.PortSelected);
    binder_.Bind(testPort, f.TestHardware_button);
    binder_.Bind(hardware, f.FrameHardware);
    binder_.Bind(hardwareFound, f.VoltrixHardwareFound);
    binder_.Bind(lamps[0], f.Error_label);
    binder_.Bind(lamps[1], f.Program_label);
    binder_.Bind(lamps[2], f.DataFlow_label);
    binder_.Bind(lamps[3], f.Ready_label);
    for (size_t i = 0; i < commandButtons.size(); ++i)
        binder_.Bind(commandButtons[i], *commands[i]);
    binder_.Bind(frame3, f.Frame3);
    bufferTools_->Bind(binder_);
    binder_.Bind(scroll, f.VScroll1);
    binder_.Bind(show, f.Show_button);
    binder_.Bind(log, f.SystemLog);
    binder_.Bind(progress, f.ProgressBar1);
    binder_.Bind(statusBar(), f.sbStatusBar);
    // The window's own fields and lists go grey with the model's controls
    // while an operation runs.
    binder_.Add([this, shown = -1]() mutable {
        const bool on = !binder_.Busy();
        if (shown == int(on))
            return;
        shown = on;
        for (QWidget* w : {static_cast<QWidget*>(deviceSearch_->Field()),
                           static_cast<QWidget*>(bufferTools_->GotoField()),
                           static_cast<QWidget*>(bufferTools_->FindField()),
                           static_cast<QWidget*>(differences_)})
            w->setEnabled(on);
        if (recentMenu_) {
            recentMenu_->menuAction()->setEnabled(on && !recent_.Paths().empty());
            for (QAction* entry : recentMenu_->actions())
                entry->setEnabled(on);
        }
    });
    return central;
}

}  // namespace voltrix::gui
