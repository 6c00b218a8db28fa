#include "gui/difference_panel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "buffers/buffer_editor.h"
#include "gui/fonts.h"

namespace voltrix::gui {

namespace {

QString HexByte(std::uint8_t value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

}  // namespace

DifferencePanel::DifferencePanel(BufferEditor& editor, std::function<ByteLane()> lane,
                                 std::function<void(std::int32_t)> show,
                                 std::function<void()> close)
    : editor_(editor), lane_(std::move(lane)), show_(std::move(show)), close_(std::move(close)) {
    setObjectName(QStringLiteral("DifferencePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("DifferenceTitle"));
    title_->setWordWrap(true);
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("DifferenceList"));
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("Address"), QStringLiteral("Expected"), QStringLiteral("Found")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setFont(FixedPitchFont(QStringLiteral("Arial Monospaced")));
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The header and three lines at least, so a few differences show
    // beside the page at the window's smallest.
    list_->setMinimumHeight(QFontMetrics(list_->font()).lineSpacing() * 5 + 2);
    list_->setToolTip(QStringLiteral("Click a line to see its byte; F8 and Shift+F8 step through"));
    auto* closeButton = new QToolButton;
    closeButton->setText(QStringLiteral("Close"));
    closeButton->setAutoRaise(true);
    closeButton->setObjectName(QStringLiteral("DifferenceClose"));
    closeButton->setToolTip(QStringLiteral("Close the list; the marked bytes go with it"));
    connect(closeButton, &QToolButton::clicked, this, [this] { close_(); });
    auto* head = new QHBoxLayout;
    head->addWidget(title_, 1);
    head->addWidget(closeButton);
    layout->addLayout(head);
    layout->addWidget(list_, 1);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !filling_)
            show_(BufferAddressOf(item->data(0, Qt::UserRole).toInt()));
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            show_(BufferAddressOf(item->data(0, Qt::UserRole).toInt()));
    });
    hide();
}

void DifferencePanel::RefreshFromModel() {
    const DifferenceList& differences = editor_.ShownDifferences();
    // A list still filling (a repaint in the middle of a verify) is shown
    // again once it holds more.
    if (differences.Stamp() == shownStamp_ && differences.Total() == shownTotal_)
        return;
    shownStamp_ = differences.Stamp();
    shownTotal_ = differences.Total();
    filling_ = true;
    list_->clear();
    QList<QTreeWidgetItem*> items;
    for (const ByteDifference& d : differences.Listed()) {
        auto* item = new QTreeWidgetItem(
            {QStringLiteral("%1").arg(d.address, 6, 16, QLatin1Char('0')).toUpper() +
                 QLatin1Char('h'),
             HexByte(d.expected), HexByte(d.found)});
        item->setData(0, Qt::UserRole, d.address);
        items << item;
    }
    list_->addTopLevelItems(items);
    filling_ = false;
    const auto listed = static_cast<std::int64_t>(differences.Listed().size());
    QString title =
        QString::fromStdString(editor_.DifferencesTitle()) + QStringLiteral(": ") +
        (differences.Total() == 1 ? QStringLiteral("1 byte differs")
                                  : QStringLiteral("%1 bytes differ").arg(differences.Total()));
    if (listed < differences.Total())
        title += QStringLiteral(" (the first %1 listed)").arg(listed);
    title_->setText(title);
    setVisible(!differences.Empty());
}

QSize DifferencePanel::sizeHint() const {
    return {QWidget::sizeHint().width(), minimumSizeHint().height()};
}

std::int32_t DifferencePanel::BufferAddressOf(std::int32_t deviceAddress) const {
    return editor_.BufferAddressOf(deviceAddress, lane_());
}

void DifferencePanel::Select(std::int32_t deviceAddress) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == deviceAddress) {
            filling_ = true;
            list_->setCurrentItem(item);
            list_->scrollToItem(item);
            filling_ = false;
            return;
        }
    }
}

void DifferencePanel::Step(std::int32_t from, bool forward) {
    const DifferenceList& differences = editor_.ShownDifferences();
    // The list holds device addresses; with one byte lane a buffer address
    // stands for half of it.
    std::int32_t device = from;
    if (BufferAddressOf(1) != 1)
        device = from / 2;
    QTreeWidgetItem* current = list_->currentItem();
    if (current && BufferAddressOf(current->data(0, Qt::UserRole).toInt()) == from)
        device = current->data(0, Qt::UserRole).toInt();
    const std::optional<std::int32_t> next =
        forward ? differences.Next(device) : differences.Previous(device);
    if (!next)
        return;
    Select(*next);
    show_(BufferAddressOf(*next));
}

}  // namespace voltrix::gui
