// SPDX-License-Identifier: MIT
#include "CNavigateDlgWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogCommon.h"
#include "navigation/CNavigateDlg.h"

namespace q8 {

namespace {

// How near (pixels) a press must be to grab a handle or the line.
constexpr int kGrab = CTrackerWnd::kHandleSize;

// Maps the model's line colour to a Qt colour. kWhite, and any value not listed, gives white.
QColor LineColourOf(CTrackerWnd::LineColour colour) {
    switch (colour) {
        case CTrackerWnd::kRed:
            return Qt::red;
        case CTrackerWnd::kGreen:
            return Qt::green;
        case CTrackerWnd::kBlue:
            return Qt::blue;
        case CTrackerWnd::kYellow:
            return Qt::yellow;
        case CTrackerWnd::kWhite:
            break;
    }
    return Qt::white;
}

QPoint ToQt(const ClientPoint& p) {
    return {p.x, p.y};
}

ClientPoint FromQt(const QPoint& p) {
    return {p.x(), p.y()};
}

// Projects p onto segment ab and clamps t to [0, 1], so a point past either end is measured to
// that end. A zero-length segment measures to a. For a = (0,0), b = (10,0) and p = (5,3), t =
// 50/100 = 0.5, the nearest point is (5,0) and the distance is 3. For p = (15,4), t = 1.5 is
// clamped to 1, giving hypot(5,4) ≈ 6.4.
double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

}  // namespace

// Mouse tracking sends move events with no button held, which mouseMoveEvent uses to set the
// cursor.
CTrackerWndWidget::CTrackerWndWidget(CTrackerWnd& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedSize(kWidth, kHeight);
    setAccessibleName(QStringLiteral("Tracker Window"));
    setMouseTracking(true);
}

// The lines are painted before the tracker, so the tracker line and its handles always sit on top
// of the model's lines.
void CTrackerWndWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    for (const CTrackerWnd::Line& line : model_.Lines()) {
        painter.setPen(LineColourOf(line.colour));
        painter.drawLine(ToQt(line.a), ToQt(line.b));
    }
    const QColor tracker = FromColourValue(static_cast<int32_t>(CTrackerWnd::kTrackerColour));
    painter.setPen(tracker);
    const QPoint a = ToQt(model_.HandleA()), b = ToQt(model_.HandleB());
    painter.drawLine(a, b);
    // Each handle is a kHandleSize square centred on its end point.
    const int half = CTrackerWnd::kHandleSize / 2;
    for (const QPoint& p : {a, b})
        painter.fillRect(
            QRect(p.x() - half, p.y() - half, CTrackerWnd::kHandleSize, CTrackerWnd::kHandleSize), tracker);
}

// The tests run in a fixed order: create-vector mode first, then handle A, handle B and finally
// the line. Overlapping handles therefore go to A. Handles use the Manhattan distance |dx| + |dy|
// ≤ kGrab, while the line needs half that as a true distance. A press anywhere else leaves drag_
// at None. last_ is stored so that line drags can work in deltas.
void CTrackerWndWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    last_ = p;
    const QPoint a = ToQt(model_.HandleA()), b = ToQt(model_.HandleB());
    if (createVector_) {
        drag_ = Drag::NewLine;
        model_.StartLine(FromQt(p));
    } else if ((p - a).manhattanLength() <= kGrab) {
        drag_ = Drag::HandleA;
    } else if ((p - b).manhattanLength() <= kGrab) {
        drag_ = Drag::HandleB;
    } else if (DistanceToSegment(p, a, b) <= kGrab / 2.0) {
        drag_ = Drag::Line;
    }
    update();
}

void CTrackerWndWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // With no drag, only the cursor changes. It uses the same tests in the same order as a press,
    // so the cursor shows what a press there would grab.
    if (drag_ == Drag::None) {
        // The tracker's cursor over its handles and line.
        const QPoint a = ToQt(model_.HandleA()), b = ToQt(model_.HandleB());
        const bool handle = (p - a).manhattanLength() <= kGrab || (p - b).manhattanLength() <= kGrab;
        setCursor(createVector_                               ? Qt::CrossCursor
                  : handle                                    ? Qt::SizeAllCursor
                  : DistanceToSegment(p, a, b) <= kGrab / 2.0 ? Qt::OpenHandCursor
                                                              : Qt::ArrowCursor);
        return;
    }
    switch (drag_) {
        case Drag::HandleA:
            model_.MoveHandleA(FromQt(p));
            break;
        case Drag::HandleB:
        // A new line started by StartLine at the press point is then dragged with MoveHandleB,
        // just as a handle-B drag is.
        case Drag::NewLine:
            model_.MoveHandleB(FromQt(p));
            break;
        case Drag::Line:
            // The step since the last event, so moves add up. Going from (100,50) to (104,47)
            // moves the line by (4,-3).
            model_.MoveLine(p.x() - last_.x(), p.y() - last_.y());
            break;
        case Drag::None:
            break;
    }
    last_ = p;
    update();
}

// Only the left button ends a drag, matching mousePressEvent, which starts drags only on the left
// button.
void CTrackerWndWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) drag_ = Drag::None;
}

// The tracker widget wraps the model's own tracker. The radios and buttons act on that tracker and
// then repaint the widget.
CNavigateDlgWidget::CNavigateDlgWidget(CNavigateDlg& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(Text(CNavigateDlg::kTitle));
    setAccessibleName(windowTitle());
    tracker_ = new CTrackerWndWidget(model_.Tracker(), this);
    // The model is set up with the same fixed size as the tracker widget.
    model_.InitTracker(CTrackerWndWidget::kWidth, CTrackerWndWidget::kHeight);

    auto* controls = new QHBoxLayout;
    // One radio per projection, from kXY to kYZ. These values index radios_ and the text tables.
    // toggled fires false on the radio being unchecked, and that case is dropped, so each switch
    // reaches the model once.
    for (int p = CTrackerWnd::kXY; p <= CTrackerWnd::kYZ; ++p) {
        auto* radio = new QRadioButton(Text(CNavigateDlg::kProjectionTexts[p]), this);
        radio->setToolTip(Text(CNavigateDlg::kProjectionTooltips[p]));
        radio->setAccessibleName(radio->text().trimmed());
        radio->setAccessibleDescription(radio->toolTip());
        connect(radio, &QRadioButton::toggled, this, [this, p](bool on) {
            if (!on) return;
            model_.Tracker().SelectProjection(p);
            tracker_->update();
        });
        radios_[p] = radio;
        controls->addWidget(radio);
    }
    // This runs after the connection, so the toggle already sends kXY to the model when the dialog
    // opens.
    radios_[CTrackerWnd::kXY]->setChecked(true);
    controls->addSpacing(8);
    controls->addWidget(
        AddTrackerButton("zoom-in", Text(CNavigateDlg::kZoomInTooltip), [](CTrackerWnd& t) { t.ZoomIn(); }));
    // "Удалить" here moves the view away; elsewhere it deletes.
    controls->addWidget(AddTrackerButton("zoom-out", Text(CNavigateDlg::kZoomOutTooltip, "zoom out"),
                                         [](CTrackerWnd& t) { t.ZoomOut(); }));
    controls->addWidget(AddTrackerButton("pan-left", Text(CNavigateDlg::kPanTooltips[CTrackerWnd::kPanLeft]),
                                         [](CTrackerWnd& t) { t.PanBy(CTrackerWnd::kPanLeft); }));
    controls->addWidget(AddTrackerButton("pan-right",
                                         Text(CNavigateDlg::kPanTooltips[CTrackerWnd::kPanRight]),
                                         [](CTrackerWnd& t) { t.PanBy(CTrackerWnd::kPanRight); }));
    controls->addWidget(AddTrackerButton("pan-up", Text(CNavigateDlg::kPanTooltips[CTrackerWnd::kPanUp]),
                                         [](CTrackerWnd& t) { t.PanBy(CTrackerWnd::kPanUp); }));
    controls->addWidget(AddTrackerButton("pan-down", Text(CNavigateDlg::kPanTooltips[CTrackerWnd::kPanDown]),
                                         [](CTrackerWnd& t) { t.PanBy(CTrackerWnd::kPanDown); }));
    controls->addStretch();

    // The box only switches the tracker widget's press mode. The model learns of it only through
    // the lines drawn.
    createVector_ = new QCheckBox(Text(CNavigateDlg::kCreateVectorText), this);
    NameAfterText(createVector_);
    connect(createVector_, &QCheckBox::toggled, this, [this](bool on) { tracker_->SetCreateVector(on); });
    auto* ok = new QPushButton(ProjectIcon("ok"), Text(CNavigateDlg::kOkText), this);
    auto* cancel = new QPushButton(ProjectIcon("cancel"), Text(CNavigateDlg::kCancelText), this);
    NameAfterText(ok);
    NameAfterText(cancel);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CNavigateDlgWidget::accept);
    connect(cancel, &QPushButton::clicked, this, &CNavigateDlgWidget::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(createVector_);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tracker_);
    layout->addLayout(controls);
    layout->addLayout(bottom);
    InstallHelpKey(this, model_.HelpTopic());
}

// A plain function pointer, so the captureless lambdas above convert to it. Each click runs the
// action on the model's tracker and repaints.
QToolButton* CNavigateDlgWidget::AddTrackerButton(const char* icon, const QString& tooltip,
                                                  void (*action)(CTrackerWnd&)) {
    QToolButton* button = MakeIconButton(this, icon, tooltip);
    connect(button, &QToolButton::clicked, this, [this, action] {
        action(model_.Tracker());
        tracker_->update();
    });
    return button;
}

// When Commit fails, a warning is shown and the dialog stays open. Cancel goes to reject and never
// calls Commit.
void CNavigateDlgWidget::accept() {
    if (!model_.Commit()) {
        QMessageBox::warning(this, windowTitle(), Text(CNavigateDlg::kEndsMeetMessage));
        return;
    }
    QDialog::accept();
}

}  // namespace q8
