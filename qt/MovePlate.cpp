#include "qt/MovePlate.h"

#include "base/BandedPixelBitmap.h"
#include "plate/FrameStep.h"
#include "qt/ApplicationEvents.h"
#include "qt/GroupBox.h"
#include "qt/PlateImage.h"
#include "qt/ScrollBar.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>

namespace {

const char* const TahomaFile = "/usr/share/wine/fonts/tahoma.ttf";
constexpr int LabelHeight = 13;
// A colour no plate colour has: the first refresh always shows the plate's.
constexpr TColor NoColor = 0xFFFFFFFF;

// The window's own labels; the sliders' labels are in the table of controls.
struct TWindowLabel {
    QLabel* TMovePlate::*Label;
    TControlGroup Group;
    TLabelLayout Layout;
};

const TWindowLabel WindowLabels[] = {
    {&TMovePlate::Lbl_Knoten,
     TControlGroup::Window,
     {"Lbl_Knoten", "Anzahl Knotenpunkte:", clWhite, 6, 480, 106}},
    {&TMovePlate::Lbl_AnzKn, TControlGroup::Window, {"Lbl_AnzKn", "0000", clWhite, 116, 480, 24}},
    {&TMovePlate::Lbl_Pfad,
     TControlGroup::Window,
     {"Lbl_Pfad", "kein Pfad möglich!", clRed, 268, 485, 86}},
    {&TMovePlate::Lbl_Bedien02,
     TControlGroup::GB_Bedien,
     {"Lbl_Bedien02", "linke / rechte Maustaste : start- / zielNode bestimmen", clWindow, 12, 36,
      256}},
    {&TMovePlate::Lbl_Bedien03,
     TControlGroup::GB_Bedien,
     {"Lbl_Bedien03", "mittlere Maustaste : einzelnen Node erstellen", clWindow, 12, 48, 216}},
    {&TMovePlate::Lbl_Bedien01,
     TControlGroup::GB_Bedien,
     {"Lbl_Bedien01", "zuerst mit 'Create Nodes' einen Graphen erstellen", clWindow, 12, 18, 237}},
};

// Every label's layout: the window's own and each slider's two.
std::vector<TLabelLayout> LabelLayouts() {
    std::vector<TLabelLayout> layouts;
    for (const TWindowLabel& label : WindowLabels)
        layouts.push_back(label.Layout);
    for (const TSliderControl& control : SliderControls) {
        layouts.push_back(control.Title);
        layouts.push_back(control.Value);
    }
    return layouts;
}

struct TFonts {
    QFont Window; // "Tahoma, 10 pixels"
    QFont Large;  // "Tahoma, 11 pixels"
};

QFont PixelFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

// Tahoma from the system, else from Wine's font files. Without it a default family is
// shrunk until every label's caption fits its place, so no label runs into the next control.
TFonts LoadFonts() {
    QString family = QStringLiteral("Tahoma");
    if (!QFontDatabase::hasFamily(family)) {
        const QStringList loaded =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(TahomaFile));
        family = loaded.contains(family) ? family : QString();
    }
    if (!family.isEmpty())
        return {PixelFont(family, 10), PixelFont(family, 11)};
    family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    int size = 11;
    const auto fits = [&](const TLabelLayout& layout) {
        return QFontMetrics(PixelFont(family, size))
                   .horizontalAdvance(QString::fromUtf8(layout.Caption)) <= layout.Width;
    };
    const std::vector<TLabelLayout> layouts = LabelLayouts();
    while (size > 6 && !std::all_of(layouts.begin(), layouts.end(), fits))
        --size;
    return {PixelFont(family, size - 1), PixelFont(family, size)};
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A control that keeps the system's colours whatever its parent shows.
void KeepSystemColors(QWidget* widget) {
    QPalette palette = QGuiApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    widget->setPalette(palette);
}

void AutoSize(QLabel* label) {
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), LabelHeight);
}

QLabel* MakeLabel(QWidget* parent, const TLabelLayout& layout, const QFont& font) {
    auto* label = new QLabel(QString::fromUtf8(layout.Caption), parent);
    label->setObjectName(QString::fromUtf8(layout.Name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->move(layout.Left, layout.Top);
    SetTextColor(label, TMovePlate::ShownColor(layout.FontColor));
    AutoSize(label);
    return label;
}

QScrollBar* MakeSliderBar(QWidget* parent, const TSliderControl& control,
                          const TScrollBarState& state) {
    auto* bar = new TScrollBar(parent);
    bar->setObjectName(QString::fromUtf8(control.Name));
    const TControlBounds& bounds = control.Bounds;
    bar->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    bar->setFocusPolicy(Qt::StrongFocus);
    KeepSystemColors(bar);
    bar->setRange(state.Min, state.Max);
    bar->setSingleStep(1);
    bar->setPageStep(state.LargeChange);
    bar->setValue(state.Position);
    return bar;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* caption, QRect geometry, const QFont& font,
                        TColor fontColor) {
    auto* box = new TGroupBox(QString::fromUtf8(caption), parent);
    box->setGeometry(geometry);
    box->setFont(font);
    SetTextColor(box, TMovePlate::ShownColor(fontColor));
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

TMovePlate::TMovePlate(QWidget* parent, std::shared_ptr<TThreadPool> pool)
    : QWidget(parent), Plate(PixelBitmaps(pool), pool), FShownWindowColor(Plate.WindowColor),
      // The worker only wakes this thread, which then takes the frame back.
      FWorker([this] { QMetaObject::invokeMethod(this, &TMovePlate::FrameEnded); }) {
    setWindowTitle(QStringLiteral("A* in Graph"));
    // The window paints its colour itself; labels and group boxes show it through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(ClientWidth, ClientHeight);
    move(0, 0);
    CreateControls();
    SetTabOrder();
    BindControls();
    RefreshControls();
}

QColor TMovePlate::ShownColor(TColor color) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case cl3DDkShadow:
        return palette.color(QPalette::Shadow);
    case clWindow:
        return palette.color(QPalette::Base);
    case clWindowText:
        return palette.color(QPalette::WindowText);
    default:
        return QColor(RedOf(color), GreenOf(color), BlueOf(color));
    }
}

void TMovePlate::CreateControls() {
    const TFonts fonts = LoadFonts();
    setFont(fonts.Window);

    GroupBox1 = MakeGroupBox(this, "", {6, 0, 779, 469}, fonts.Large, clWindowText);
    ImagePaint = new TPlateImage(Plate, GroupBox1);
    ImagePaint->setGeometry(TPlate::ImageLeft, TPlate::ImageTop, TPlate::ImageWidth,
                            TPlate::ImageHeight);
    GB_Graph =
        MakeGroupBox(this, "Einstellungen Graph:", {480, 510, 299, 97}, fonts.Large, clWindow);
    GB_Bedien = MakeGroupBox(this, "Bedienung:", {84, 510, 309, 73}, fonts.Large, clWindow);

    const auto parentOf = [this](TControlGroup group) -> QWidget* {
        switch (group) {
        case TControlGroup::GB_Graph:
            return GB_Graph;
        case TControlGroup::GB_Bedien:
            return GB_Bedien;
        case TControlGroup::Window:
            break;
        }
        return this;
    };
    for (const TWindowLabel& label : WindowLabels)
        this->*label.Label = MakeLabel(parentOf(label.Group), label.Layout, fonts.Large);
    for (const TSliderControl& control : SliderControls) {
        QWidget* parent = parentOf(control.Group);
        TSliderWidgets& widgets = FSliders[static_cast<std::size_t>(control.Slider)];
        widgets.Title = MakeLabel(parent, control.Title, fonts.Large);
        widgets.Value = MakeLabel(parent, control.Value, fonts.Large);
        widgets.Bar = MakeSliderBar(parent, control, Plate.Slider(control.Slider));
        connect(widgets.Bar, &QScrollBar::valueChanged, this,
                [this, slider = control.Slider](int position) { SliderChange(slider, position); });
    }

    Button_Delete = MakeButton(this, "Delete 10 Pts", {6, 552, 68, 28});
    Button2 = MakeButton(this, "Attract/Repel", {502, 481, 67, 20});
    Button_Create = MakeButton(this, "Create Nodes", {152, 479, 68, 20});
    ButtonPause = MakeButton(this, "Pause", {6, 515, 68, 26});
    Edi_NrRed = new QLineEdit(QStringLiteral("50"), this);
    Edi_NrRed->setGeometry(226, 479, 24, 20);
    ApplicationEvents1 = new TApplicationEvents(this);
}

// The window's own sliders, its buttons and the count field, then the settings' sliders.
void TMovePlate::SetTabOrder() {
    std::vector<QWidget*> order = SliderBarsInTabOrder(TControlGroup::Window);
    order.insert(order.end(), {Button_Delete, Button2, Button_Create, ButtonPause, Edi_NrRed});
    const std::vector<QWidget*> settings = SliderBarsInTabOrder(TControlGroup::GB_Graph);
    order.insert(order.end(), settings.begin(), settings.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

std::vector<QWidget*> TMovePlate::SliderBarsInTabOrder(TControlGroup group) const {
    std::vector<const TSliderControl*> controls;
    for (const TSliderControl& control : SliderControls)
        if (control.Group == group)
            controls.push_back(&control);
    std::sort(
        controls.begin(), controls.end(),
        [](const TSliderControl* a, const TSliderControl* b) { return a->TabOrder < b->TabOrder; });
    std::vector<QWidget*> bars;
    for (const TSliderControl* control : controls)
        bars.push_back(SliderBar(control->Slider));
    return bars;
}

void TMovePlate::BindControls() {
    FLabelBindings = {
        {Lbl_AnzKn, &Plate.Lbl_AnzKn, {}},
        {Lbl_Pfad, &Plate.Lbl_Pfad, {}},
    };
    for (const TSliderControl& control : SliderControls)
        FLabelBindings.push_back(
            {SliderLabel(control.Slider), &Plate.SliderLabel(control.Slider), {}});
    for (TLabelBinding& binding : FLabelBindings)
        binding.Shown = {binding.Label->text().toStdString(), NoColor};

    ApplicationEvents1->OnIdle = [this](bool& Done) { ApplicationEvents1Idle(Done); };
    // These three are called on the worker: what they note is shown when the plate is back.
    Plate.Hooks.OnInvalidate = [this] { FPictureChanged = true; };
    Plate.Hooks.OnFrame = [this] { FFrameRan = true; };
    Plate.Hooks.OnFrameStage = [this](TFrameStage stage) { FFrameStage = stage; };
    ImagePaint->OnMouseMove = [this](std::int32_t X, std::int32_t Y) { ImagePaintMouseMove(X, Y); };
    ImagePaint->OnMouseUp = [this](TMouseButton Button, std::int32_t X, std::int32_t Y) {
        ImagePaintMouseUp(Button, X, Y);
    };
    // "Attract/Repel" answers the release of any mouse button, and has no click handler.
    Button2->installEventFilter(this);
    connect(ButtonPause, &QPushButton::clicked, this, &TMovePlate::ButtonPauseClick);
    connect(Button_Delete, &QPushButton::clicked, this, &TMovePlate::Button_DeleteClick);
    connect(Button_Create, &QPushButton::clicked, this, &TMovePlate::Button_CreateClick);
    FLongFrameTimer.setInterval(100);
    connect(&FLongFrameTimer, &QTimer::timeout, this, &TMovePlate::ShowLongFrame);
}

void TMovePlate::ApplicationEvents1Idle(bool& Done) {
    // Done stays true while a frame is out: its end is an event, which wakes the loop.
    if (FrameOut())
        return;
    // A paused plate runs no frame; its handler only says so.
    if (Plate.Paused != 0) {
        RunNow([&] { Plate.ApplicationEvents1Idle(Done); });
        return;
    }
    Done = false;
    StartFrame([this] {
        bool done = false;
        Plate.ApplicationEvents1Idle(done);
    });
}

void TMovePlate::ImagePaintMouseUp(TMouseButton Button, std::int32_t X, std::int32_t Y) {
    Run([=, this] { Plate.ImagePaintMouseUp(Button, X, Y); });
}

void TMovePlate::ImagePaintMouseMove(std::int32_t X, std::int32_t Y) {
    Run([=, this] { Plate.ImagePaintMouseMove(X, Y); });
}

void TMovePlate::Button2MouseUp(TMouseButton Button) {
    Run([=, this] { Plate.Button2MouseUp(Button); });
}

void TMovePlate::ButtonPauseClick() {
    if (FrameOut()) {
        FPauseFlipsAfterFrame = !FPauseFlipsAfterFrame;
        emit BusyStatusChanged();
    }
    Run([this] { Plate.ButtonPauseClick(); });
}

void TMovePlate::Button_DeleteClick() {
    Run([this] { Plate.Button_DeleteClick(); });
}

void TMovePlate::Button_CreateClick() {
    // The count as it reads at the click, even when the handler runs after a frame.
    Run([this, count = Edi_NrRed->text().toStdString()] { Plate.Button_CreateClick(count); });
}

void TMovePlate::SliderChange(TSlider Slider, int Position) {
    Run([=, this] { Plate.MoveSlider(Slider, Position); });
}

void TMovePlate::ShowReplacedPlate() {
    for (const TSliderControl& control : SliderControls) {
        QScrollBar* bar = SliderBar(control.Slider);
        const QSignalBlocker quiet(bar);
        bar->setValue(Plate.Slider(control.Slider).Position);
    }
    RefreshControls();
    ImagePaint->TakePicture();
}

void TMovePlate::SingleFrame() {
    StartFrame([this] { RunFrameAsIdle(Plate); });
}

void TMovePlate::StartFrame(std::function<void()> frame) {
    FFrameStarted = std::chrono::steady_clock::now();
    FFrameStage = TFrameStage::None;
    FPausedBeforeFrame = Plate.Paused;
    // An error is raised again here, where the error dialog can show it.
    auto error = std::make_shared<std::exception_ptr>();
    FWorker.Start(
        [frame = std::move(frame), error] {
            try {
                frame();
            } catch (...) {
                *error = std::current_exception();
            }
        },
        [this, error] {
            FLongFrameTimer.stop();
            const bool statusShown = FLongFrameShown || FPauseFlipsAfterFrame;
            if (std::exchange(FLongFrameShown, false))
                ImagePaint->unsetCursor();
            FPauseFlipsAfterFrame = false;
            if (statusShown)
                emit BusyStatusChanged();
            RunNow([error] {
                if (*error)
                    std::rethrow_exception(*error);
            });
            if (std::exchange(FFrameRan, false))
                emit FrameShown();
        });
    if (WaitForShortFrame())
        FWorker.Finish();
    else
        FLongFrameTimer.start();
}

bool TMovePlate::WaitForShortFrame() {
    // While this thread waits, the process's processor time is the frame's work.
    const auto processorTime = [] {
        return std::chrono::duration<double>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
    };
    const auto workStarted = processorTime();
    const auto waitStarted = std::chrono::steady_clock::now();
    constexpr std::chrono::milliseconds slice{5};
    while (!FWorker.WaitFor(slice)) {
        if (processorTime() - workStarted >= FrameWaitLimit ||
            std::chrono::steady_clock::now() - waitStarted >= FrameWaitWallLimit)
            return false;
    }
    return true;
}

void TMovePlate::Post(std::function<void()> action) {
    FWorker.Post(std::move(action));
}

void TMovePlate::FrameEnded() {
    // A frame taken back within the wait limit has left its wake-up behind.
    if (FWorker.Done())
        FWorker.Finish();
}

void TMovePlate::ShowLongFrame() {
    if (std::chrono::steady_clock::now() - FFrameStarted < LongFrame)
        return;
    if (!FLongFrameShown) {
        FLongFrameShown = true;
        ImagePaint->setCursor(Qt::BusyCursor);
    }
    emit BusyStatusChanged();
}

QString TMovePlate::BusyStatus() const {
    if (!FrameOut())
        return {};
    QString status;
    if (FLongFrameShown) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - FFrameStarted).count();
        status = QStringLiteral("Bild läuft seit %1 s").arg(seconds, 0, 'f', 1);
        // By TFrameStage.
        static const char* const stages[] = {"", ": Nachbarn", ": Bewegung", ": Suche",
                                             ": Zeichnen"};
        status += QString::fromUtf8(stages[static_cast<std::size_t>(FFrameStage.load())]);
    }
    if (FPauseFlipsAfterFrame) {
        if (!status.isEmpty())
            status += QStringLiteral(", ");
        status += FPausedBeforeFrame == 0 ? QStringLiteral("Pause nach diesem Bild")
                                          : QStringLiteral("weiter nach diesem Bild");
    }
    return status;
}

void TMovePlate::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), ShownColor(FShownWindowColor));
}

bool TMovePlate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Button2 && event->type() == QEvent::MouseButtonRelease) {
        const auto button = ToMouseButton(static_cast<QMouseEvent*>(event)->button());
        if (button)
            Button2MouseUp(*button);
    }
    return QWidget::eventFilter(watched, event);
}

void TMovePlate::Run(std::function<void()> handler) {
    FWorker.Post([this, handler = std::move(handler)] { RunNow(handler); });
}

void TMovePlate::RunNow(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    RefreshControls();
}

void TMovePlate::ShowException(const std::exception& error) {
    QString text = QString::fromUtf8(error.what());
    if (!text.endsWith(u'.'))
        text += u'.';
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, this);
    box.exec();
}

// Runs after every handler and frame: a widget is touched only when its value has changed.
void TMovePlate::RefreshControls() {
    if (std::exchange(FPictureChanged, false))
        ImagePaint->TakePicture();
    for (TLabelBinding& binding : FLabelBindings) {
        const TLabelState& state = *binding.State;
        if (state.Caption != binding.Shown.Caption) {
            binding.Label->setText(QString::fromStdString(state.Caption));
            AutoSize(binding.Label);
            binding.Shown.Caption = state.Caption;
        }
        if (state.FontColor != binding.Shown.FontColor) {
            SetTextColor(binding.Label, ShownColor(state.FontColor));
            binding.Shown.FontColor = state.FontColor;
        }
    }
    if (Plate.WindowColor != FShownWindowColor) {
        FShownWindowColor = Plate.WindowColor;
        update();
    }
}
