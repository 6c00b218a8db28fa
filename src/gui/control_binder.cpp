#include "gui/control_binder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>

#include <string>

#include "gui/color_map.h"

namespace voltrix::gui {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Text boxes hold CR LF line breaks; the widgets break lines on LF alone.
QString DisplayText(const std::string& s) {
    QString text = Q(s);
    text.remove(QLatin1Char('\r'));
    return text;
}

// Fore colours that are the toolkit's own defaults are left to the style.
bool IsDefaultFore(Color c) {
    return c == kButtonText || c == kWindowText;
}

void ApplyColors(QWidget* widget, const QPalette& base, Color fore, Color back) {
    QPalette p = base;
    if (!IsDefaultFore(fore)) {
        const QColor color = ToQColor(fore, base);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            for (QPalette::ColorRole r :
                 {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                p.setColor(g, r, color);
    }
    const bool fill = !IsSystemColor(back);
    if (fill) {
        const QColor color = ToQColor(back, base);
        for (QPalette::ColorRole r : {QPalette::Window, QPalette::Button, QPalette::Base})
            p.setColor(r, color);
    }
    widget->setAutoFillBackground(fill);
    widget->setPalette(p);
}

// Puts the caret where the model's SelStart says, counted in the model's
// text (with CR LF) and mapped onto the widget's text (LF only).
void PlaceCaret(QPlainTextEdit* edit, const std::string& text, int selStart) {
    QTextCursor cursor = edit->textCursor();
    if (selStart >= static_cast<int>(text.size())) {
        cursor.movePosition(QTextCursor::End);
    } else {
        int position = 0;
        for (int i = 0; i < selStart; ++i)
            if (text[static_cast<size_t>(i)] != '\r')
                ++position;
        cursor.setPosition(position);
    }
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

}  // namespace

void ControlBinder::Refresh() const {
    for (const auto& step : steps_)
        step();
}

void ControlBinder::BindCommon(QWidget* widget, const Control& control, bool locksWhileBusy) {
    const QPalette base = widget->palette();
    Add([this, widget, &control, base, locksWhileBusy, enabled = -1, visible = -1,
         tip = std::string("\x01"), fore = Color(kButtonText), back = Color(kButtonFace),
         colored = false]() mutable {
        const bool on = control.Enabled && !(locksWhileBusy && busy_);
        if (enabled != int(on)) {
            enabled = on;
            widget->setEnabled(on);
        }
        if (visible != int(control.Visible)) {
            visible = control.Visible;
            widget->setVisible(control.Visible);
        }
        if (tip != control.ToolTipText) {
            tip = control.ToolTipText;
            widget->setToolTip(Q(tip));
        }
        if (!colored || fore != control.ForeColor || back != control.BackColor) {
            colored = true;
            fore = control.ForeColor;
            back = control.BackColor;
            ApplyColors(widget, base, fore, back);
        }
    });
}

void ControlBinder::Bind(QLabel* widget, const Label& control) {
    BindCommon(widget, control, false);
    Add([widget, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            widget->setText(Q(caption));
        }
    });
}

void ControlBinder::Bind(QAbstractButton* widget, const CommandButton& control) {
    BindCommon(widget, control);
    Add([widget, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            widget->setText(Q(caption));
        }
    });
}

void ControlBinder::Bind(QCheckBox* widget, const CheckBox& control) {
    BindCommon(widget, control);
    Add([widget, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            widget->setText(Q(caption));
        }
        const Qt::CheckState state = control.Value == 0   ? Qt::Unchecked
                                     : control.Value == 1 ? Qt::Checked
                                                          : Qt::PartiallyChecked;
        if (widget->checkState() != state) {
            const QSignalBlocker block(widget);
            widget->setCheckState(state);
        }
    });
}

void ControlBinder::Bind(QButtonGroup* group, const OptionGroup& options) {
    for (int i = 0; i < options.Count(); ++i) {
        QAbstractButton* button = group->button(i);
        const OptionButton& option = options[i];
        BindCommon(button, option);
        Add([button, &option, caption = std::string("\x01")]() mutable {
            if (caption != option.Caption) {
                caption = option.Caption;
                button->setText(Q(caption));
            }
        });
    }
    Add([group, &options] {
        bool same = true;
        for (int i = 0; i < options.Count(); ++i)
            same = same && group->button(i)->isChecked() == options[i].Value;
        if (same)
            return;
        // An exclusive group cannot show "none chosen"; lift it meanwhile.
        const QSignalBlocker block(group);
        group->setExclusive(false);
        for (int i = 0; i < options.Count(); ++i) {
            const QSignalBlocker blockButton(group->button(i));
            group->button(i)->setChecked(options[i].Value);
        }
        group->setExclusive(true);
    });
}

void ControlBinder::Bind(QGroupBox* widget, const Frame& control) {
    BindCommon(widget, control, false);
    Add([widget, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            widget->setTitle(Q(caption));
        }
    });
}

void ControlBinder::Bind(QComboBox* widget, const ComboBox& control) {
    BindCommon(widget, control);
    Add([widget, &control, list = std::vector<std::string>(), index = -2,
         text = std::string("\x01")]() mutable {
        const QSignalBlocker block(widget);
        bool changed = false;
        if (list != control.List) {
            list = control.List;
            widget->clear();
            for (const std::string& item : list)
                widget->addItem(Q(item));
            changed = true;
        }
        if (changed || index != control.ListIndex()) {
            index = control.ListIndex();
            widget->setCurrentIndex(index);
            changed = true;
        }
        if (changed || text != control.Text) {
            text = control.Text;
            if (widget->lineEdit())
                widget->lineEdit()->setText(Q(text));
        }
    });
}

void ControlBinder::Bind(QPlainTextEdit* widget, const TextBox& control,
                         std::function<std::string(const std::string&)> shownText) {
    BindCommon(widget, control, false);
    Add([widget, &control, shownText = std::move(shownText), shown = std::string(), selStart = -1,
         first = true, extended = std::string()]() mutable {
        if (shownText)
            extended = shownText(control.Text());
        const std::string& text = shownText ? extended : control.Text();
        bool changed = false;
        if (first || text != shown) {
            // The log only grows: add the new tail instead of the whole text.
            if (!first && text.size() > shown.size() && text.compare(0, shown.size(), shown) == 0) {
                QTextCursor end(widget->document());
                end.movePosition(QTextCursor::End);
                end.insertText(DisplayText(text.substr(shown.size())));
            } else {
                widget->setPlainText(DisplayText(text));
            }
            shown = text;
            first = false;
            changed = true;
        }
        if (changed || selStart != control.SelStart) {
            selStart = control.SelStart;
            PlaceCaret(widget, text, selStart);
        }
        widget->setReadOnly(true);
    });
}

void ControlBinder::Bind(QLineEdit* widget, const TextBox& control) {
    BindCommon(widget, control);
    Add([widget, &control, shown = std::string("\x01")]() mutable {
        if (shown != control.Text()) {
            shown = control.Text();
            const QSignalBlocker block(widget);
            widget->setText(DisplayText(shown));
        }
        widget->setReadOnly(control.Locked);
    });
}

void ControlBinder::Bind(QAbstractSlider* widget, const ValueControl& control) {
    BindCommon(widget, control);
    Add([widget, &control] {
        const QSignalBlocker block(widget);
        if (widget->minimum() != control.Min || widget->maximum() != control.Max)
            widget->setRange(control.Min, std::max(control.Min, control.Max));
        if (widget->value() != control.Value())
            widget->setValue(control.Value());
    });
}

void ControlBinder::Bind(QProgressBar* widget, const ProgressBar& control) {
    BindCommon(widget, control, false);
    Add([widget, &control] {
        if (widget->minimum() != control.Min || widget->maximum() != control.Max)
            widget->setRange(control.Min, std::max(control.Min, control.Max));
        if (widget->value() != control.Value)
            widget->setValue(control.Value);
    });
}

void ControlBinder::Bind(QStatusBar* widget, const StatusBar& control) {
    Add([widget, &control, shown = std::string("\x01")]() mutable {
        if (shown != control.SimpleText) {
            shown = control.SimpleText;
            if (shown.empty())
                widget->clearMessage();
            else
                widget->showMessage(Q(shown));
        }
    });
}

void ControlBinder::Bind(QAction* action, const MenuItem& control) {
    Add([this, action, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            action->setText(Q(caption));
        }
        const bool on = control.Enabled && !busy_;
        if (action->isEnabled() != on)
            action->setEnabled(on);
        if (action->isVisible() != control.Visible)
            action->setVisible(control.Visible);
        if (control.Checked && !action->isCheckable())
            action->setCheckable(true);
        if (action->isCheckable() && action->isChecked() != control.Checked) {
            const QSignalBlocker block(action);
            action->setChecked(control.Checked);
        }
        if (action->toolTip() != Q(control.ToolTipText) && !control.ToolTipText.empty())
            action->setToolTip(Q(control.ToolTipText));
    });
}

void ControlBinder::Bind(QMenu* menu, const MenuItem& control) {
    Bind(menu->menuAction(), control);
    Add([menu, &control, caption = std::string("\x01")]() mutable {
        if (caption != control.Caption) {
            caption = control.Caption;
            menu->setTitle(Q(caption));
        }
    });
}

void ControlBinder::Bind(QAction* action, const ToolbarButton& control) {
    Add([this, action, &control] {
        const bool on = control.Enabled && !busy_;
        if (action->isEnabled() != on)
            action->setEnabled(on);
        if (action->isVisible() != control.Visible)
            action->setVisible(control.Visible);
        if (action->toolTip() != Q(control.ToolTipText))
            action->setToolTip(Q(control.ToolTipText));
    });
}

}  // namespace voltrix::gui
