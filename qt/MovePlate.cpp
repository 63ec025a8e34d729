/*
 * Builds the plate window and connects it to the session held by the frame driver. Input handlers
 * turn mouse, button and slider events into commands that Input posts to the driver; when one is
 * run, RunNow executes it, shows an error if there is one and ends in RefreshControls. Frames
 * start from ApplicationEvents1Idle or SingleStep, and FrameTakenBack passes their outcome to the
 * same RunNow. RefreshControls compares the session's view with what was last shown and touches
 * only the differences. The constructor's order is fixed: tab order, bindings, refresh and texts
 * each rely on widgets or bindings made before them.
 */
#include "qt/MovePlate.h"

#include "qt/ApplicationEvents.h"
#include "qt/GroupBox.h"
#include "qt/PlateImage.h"
#include "qt/PlateText.h"
#include "qt/ScrollBar.h"
#include "qt/Translations.h"
#include "runner/Commands.h"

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
#include <iterator>
#include <utility>

namespace {

const char* const TahomaFile = "/usr/share/wine/fonts/tahoma.ttf";
// Height of every label in pixels, whatever its font size; AutoSize takes only the width from the
// text.
constexpr int LabelHeight = 13;
// A colour no plate colour has: the first refresh always shows the plate's.
constexpr TColor NoColor = 0xFFFFFFFF;

// The window's own labels, in the order of their entries in the table of controls. Their
// captions are shown through PlateText, as the core's are.
QLabel* TMovePlate::*const WindowLabels[] = {
    &TMovePlate::Lbl_Knoten,   &TMovePlate::Lbl_AnzKn,    &TMovePlate::Lbl_Pfad,
    &TMovePlate::Lbl_Bedien02, &TMovePlate::Lbl_Bedien03, &TMovePlate::Lbl_Bedien01,
};
// Labels and table entries are paired by index. This checks the number only: two swapped entries
// still compile, but each label then gets the other's place and caption.
static_assert(std::size(WindowLabels) == WindowLabelControls.size());

// Every label's layout: the window's own and each slider's two.
std::vector<TLabelLayout> LabelLayouts() {
    std::vector<TLabelLayout> layouts;
    for (const TWindowLabelControl& label : WindowLabelControls)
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

// Sized in pixels, not points, because the control layouts are in pixels and the text must not
// grow with the screen's resolution setting.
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
        // A font file that cannot be loaded gives the id -1, for which Qt lists no families;
        // family then becomes empty and the fallback below is taken.
        const QStringList loaded =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(TahomaFile));
        family = loaded.contains(family) ? family : QString();
    }
    if (!family.isEmpty())
        return {PixelFont(family, 10), PixelFont(family, 11)};
    family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    int size = 11;
    // Reads size by reference, so each round of the loop below measures with the size just
    // reached. The caption is measured as translated, since that is what the label shows.
    const auto fits = [&](const TLabelLayout& layout) {
        return QFontMetrics(PixelFont(family, size)).horizontalAdvance(PlateText(layout.Caption)) <=
               layout.Width;
    };
    const std::vector<TLabelLayout> layouts = LabelLayouts();
    // If 11 and 10 are too wide and 9 fits, the result is 8 for the window and 9 for the labels.
    // At 6 the loop stops whether the captions fit or not, which gives 5 and 6.
    while (size > 6 && !std::all_of(layouts.begin(), layouts.end(), fits))
        --size;
    return {PixelFont(family, size - 1), PixelFont(family, size)};
}

// Changes a copy of the widget's own palette, so its other colours stay as they are.
void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// A control that keeps the system's colours whatever its parent shows.
void KeepSystemColors(QWidget* widget) {
    // With every bit of the resolve mask set, each colour counts as chosen for this widget, and Qt
    // takes none from the parent's palette.
    QPalette palette = QGuiApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    widget->setPalette(palette);
}

// Measures the text and font the label has now, so it must run again after either changes.
void AutoSize(QLabel* label) {
    label->resize(label->fontMetrics().horizontalAdvance(label->text()), LabelHeight);
}

void ShowCaption(QLabel* label, const std::string& caption) {
    label->setText(PlateText(caption));
    AutoSize(label);
}

// The font is set before the caption, because ShowCaption sizes the label by it. Plain text keeps
// a caption with characters such as < from being read as markup.
QLabel* MakeLabel(QWidget* parent, const TLabelLayout& layout, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(layout.Name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->move(layout.Left, layout.Top);
    SetTextColor(label, TMovePlate::ShownColor(layout.FontColor));
    ShowCaption(label, layout.Caption);
    return label;
}

QScrollBar* MakeSliderBar(QWidget* parent, const TSliderControl& control, int position) {
    const TScrollBarState& range = control.Initial;
    auto* bar = new TScrollBar(parent);
    bar->setObjectName(QString::fromUtf8(control.Name));
    const TControlBounds& bounds = control.Bounds;
    bar->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    bar->setFocusPolicy(Qt::StrongFocus);
    KeepSystemColors(bar);
    // The range comes before the value: QScrollBar clamps a value to its current range, and the
    // default one ends at 99.
    bar->setRange(range.Min, range.Max);
    bar->setSingleStep(1);
    bar->setPageStep(range.LargeChange);
    bar->setValue(position);
    return bar;
}

QRect Geometry(const TControlBounds& bounds) {
    return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

// The title comes with the window's texts.
QGroupBox* MakeGroupBox(QWidget* parent, const TGroupBoxControl& control, const QFont& font) {
    auto* box = new TGroupBox(QString(), parent);
    box->setGeometry(Geometry(control.Bounds));
    box->setFont(font);
    SetTextColor(box, TMovePlate::ShownColor(control.FontColor));
    return box;
}

QPushButton* MakeButton(QWidget* parent, TButton which) {
    const TButtonControl& control = ButtonControl(which);
    auto* button = new QPushButton(QString::fromUtf8(control.Caption), parent);
    button->setGeometry(Geometry(control.Bounds));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

TMovePlate::TMovePlate(QWidget* parent, std::shared_ptr<TThreadPool> pool)
    : QWidget(parent), FDriver(pool), FShownWindowColor(NoColor) {
    // The window title is set once here and does not follow the language, unlike the texts in
    // ShowTexts.
    setWindowTitle(QStringLiteral("A* in Graph"));
    // The window paints its colour itself; labels and group boxes show it through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(ClientWidth, ClientHeight);
    move(0, 0);
    CreateControls();
    SetTabOrder();
    BindControls();
    // Must come before ShowTexts: the captions noted in BindControls are already translated, and
    // this replaces them with the session's own wherever the two differ, so that ShowTexts
    // translates from the source text.
    RefreshControls();
    ShowTexts();
    connect(&TTranslations::Instance(), &TTranslations::Changed, this, &TMovePlate::ShowTexts);
}

// The texts in the window's language. The three English button captions are the same in all.
void TMovePlate::ShowTexts() {
    GB_Graph->setTitle(tr("Einstellungen Graph:"));
    GB_Bedien->setTitle(tr("Bedienung:"));
    ButtonPause->setText(tr("Pause"));
    // This also writes the layout captions of Lbl_AnzKn and Lbl_Pfad, whose text belongs to the
    // plate. The last loop puts the plate's captions back, so it has to stay after this one.
    for (std::size_t i = 0; i < WindowLabelControls.size(); ++i)
        ShowCaption(this->*WindowLabels[i], WindowLabelControls[i].Layout.Caption);
    for (const TSliderControl& control : SliderControls)
        ShowCaption(SliderTitle(control.Slider), control.Title.Caption);
    // The plate's captions as last shown.
    for (const TLabelBinding& binding : FLabelBindings)
        ShowCaption(binding.Label, binding.Shown.Caption);
}

// System colours are looked up at each call, so a changed application palette shows the next time
// a colour is applied. Other values are split into their red, green and blue parts.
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
    // The buttons and the count field inherit this font; labels and group boxes are given the
    // larger one explicitly.
    setFont(fonts.Window);

    // This box only frames the picture and keeps its empty title: ShowTexts sets titles for the
    // other two.
    GroupBox1 = MakeGroupBox(this, PlateFrame, fonts.Large);
    const TSession& session = *FDriver.PeekSession();
    const TPlateView view = session.View();
    ImagePaint = new TPlateImage(session.Picture(), GroupBox1);
    ImagePaint->setGeometry(TPlate::ImageLeft, TPlate::ImageTop, TPlate::ImageWidth,
                            TPlate::ImageHeight);
    GB_Graph = MakeGroupBox(this, GraphBox, fonts.Large);
    GB_Bedien = MakeGroupBox(this, HintBox, fonts.Large);

    // Bounds in the table are relative to the parent chosen here, so moving a control to another
    // group also changes what its Left and Top mean.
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
    for (std::size_t i = 0; i < WindowLabelControls.size(); ++i) {
        const TWindowLabelControl& label = WindowLabelControls[i];
        this->*WindowLabels[i] = MakeLabel(parentOf(label.Group), label.Layout, fonts.Large);
    }
    for (const TSliderControl& control : SliderControls) {
        QWidget* parent = parentOf(control.Group);
        TSliderWidgets& widgets = FSliders[static_cast<std::size_t>(control.Slider)];
        widgets.Title = MakeLabel(parent, control.Title, fonts.Large);
        widgets.Value = MakeLabel(parent, control.Value, fonts.Large);
        // The bar starts at the session's position, not the table's. It is connected only after
        // that, so setting the start value sends no slider command.
        widgets.Bar = MakeSliderBar(parent, control,
                                    view.SliderPositions[static_cast<std::size_t>(control.Slider)]);
        connect(widgets.Bar, &QScrollBar::valueChanged, this,
                [this, slider = control.Slider](int position) { SliderChange(slider, position); });
    }

    Button_Delete = MakeButton(this, TButton::Delete);
    Button2 = MakeButton(this, TButton::AttractRepel);
    Button_Create = MakeButton(this, TButton::Create);
    ButtonPause = MakeButton(this, TButton::Pause);
    Edi_NrRed = new QLineEdit(QString::fromUtf8(CountField.Text), this);
    Edi_NrRed->setGeometry(Geometry(CountField.Bounds));
    ApplicationEvents1 = new TApplicationEvents(this);
}

// The window's own sliders, its buttons and the count field, then the settings' sliders.
void TMovePlate::SetTabOrder() {
    std::vector<QWidget*> order = SliderBarsInTabOrder(TControlGroup::Window);
    order.insert(order.end(), {Button_Delete, Button2, Button_Create, ButtonPause, Edi_NrRed});
    const std::vector<QWidget*> settings = SliderBarsInTabOrder(TControlGroup::GB_Graph);
    order.insert(order.end(), settings.begin(), settings.end());
    // Each call places one widget directly after its predecessor, so the pairs must be linked from
    // front to back to form one chain.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Sorts by the table's TabOrder within one group, since the table itself need not be in that
// order. The bars must already exist.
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
    // Each State function returns a reference into the view it is given, so the view has to
    // outlive the use of the result.
    FLabelBindings = {
        {Lbl_AnzKn,
         [](const TPlateView& view) -> const TLabelState& { return view.NodeCount; },
         {}},
        {Lbl_Pfad, [](const TPlateView& view) -> const TLabelState& { return view.Path; }, {}},
    };
    for (const TSliderControl& control : SliderControls)
        FLabelBindings.push_back({SliderLabel(control.Slider),
                                  [slider = static_cast<std::size_t>(control.Slider)](
                                      const TPlateView& view) -> const TLabelState& {
                                      return view.SliderLabels[slider];
                                  },
                                  {}});
    // The caption noted is the one the label already has; NoColor differs from any plate colour,
    // so the first refresh sets the text colour.
    for (TLabelBinding& binding : FLabelBindings)
        binding.Shown = {binding.Label->text().toStdString(), NoColor};

    ApplicationEvents1->OnIdle = [this](bool& Done) { ApplicationEvents1Idle(Done); };
    ImagePaint->OnMouseMove = [this](std::int32_t X, std::int32_t Y) { PlateMouseMove(X, Y); };
    ImagePaint->OnMouseUp = [this](TMouseButton Button, std::int32_t X, std::int32_t Y) {
        PlateMouseUp(Button, X, Y);
    };
    // "Attract/Repel" answers the release of any mouse button, and has no click handler.
    Button2->installEventFilter(this);
    connect(ButtonPause, &QPushButton::clicked, this, &TMovePlate::ButtonPauseClick);
    connect(Button_Delete, &QPushButton::clicked, this, &TMovePlate::Button_DeleteClick);
    connect(Button_Create, &QPushButton::clicked, this, &TMovePlate::Button_CreateClick);
    connect(&FDriver, &TFrameDriver::FrameTakenBack, this, &TMovePlate::FrameTakenBack);
    connect(&FDriver, &TFrameDriver::BusyStatusChanged, this, &TMovePlate::ShowBusyCursor);
}

void TMovePlate::ApplicationEvents1Idle(bool& Done) {
    switch (FDriver.NextIdleStep()) {
    case TIdleStep::Wait:
        // Done stays true: the frame's end or the pace's timer wakes the loop.
        return;
    case TIdleStep::Paused:
        // The paused plate's idle handler only says that it is done.
        Done = true;
        return;
    case TIdleStep::Frame:
        // False asks for another idle call, so frames follow one another without waiting for an
        // event.
        Done = false;
        FDriver.IdleFrame();
        return;
    }
}

// While a search is followed the plate's mouse is the replay's.
void TMovePlate::PlateMouseMove(std::int32_t X, std::int32_t Y) {
    if (FDriver.Mode() == TRunMode::Following)
        emit FollowedMouseMove(X, Y);
    else
        ImagePaintMouseMove(X, Y);
}

void TMovePlate::PlateMouseUp(TMouseButton Button, std::int32_t X, std::int32_t Y) {
    if (FDriver.Mode() == TRunMode::Following)
        emit FollowedMouseUp(Button, X, Y);
    else
        ImagePaintMouseUp(Button, X, Y);
}

void TMovePlate::ImagePaintMouseUp(TMouseButton Button, std::int32_t X, std::int32_t Y) {
    Input(ReleaseInput(Button, X, Y));
}

void TMovePlate::ImagePaintMouseMove(std::int32_t X, std::int32_t Y) {
    Input(MoveInput(X, Y));
}

void TMovePlate::Button2MouseUp(TMouseButton Button) {
    Input(AttractRepelInput(Button));
}

void TMovePlate::ButtonPauseClick() {
    // Noted at the click itself, while the pause command may have to wait in the driver for a
    // frame that is out.
    FDriver.NotePauseClick();
    Input(PauseInput());
}

void TMovePlate::Button_DeleteClick() {
    Input(DeleteInput());
}

void TMovePlate::Button_CreateClick() {
    // The count as it reads at the click, even when the handler runs after a frame.
    Input(CreateInput(Edi_NrRed->text().toStdString()));
}

// Reached by any change of the bar's value, from the user or from code; code that only shows a
// position must block the bar's signals, as ShowReplacedPlate does.
void TMovePlate::SliderChange(TSlider Slider, int Position) {
    Input(SliderInput(Slider, Position));
}

void TMovePlate::SingleStep() {
    // Pause and frame share one posted handler, so no other input gets between them. RunNow
    // catches a standard exception from the pause, so the frame is still requested after an error.
    FDriver.Post([this](TSession& session) {
        RunNow([&session] { return session.PauseForStep(); });
        // The pause ran at once: no frame is out.
        FDriver.SingleFrame();
    });
}

void TMovePlate::ShowReplacedPlate() {
    const TSession* session = FDriver.PeekSession();
    if (session == nullptr)
        return;
    const TPlateView view = session->View();
    for (const TSliderControl& control : SliderControls) {
        QScrollBar* bar = SliderBar(control.Slider);
        // Without the blocker each setValue would post a slider command to the plate that has just
        // been put in place.
        const QSignalBlocker quiet(bar);
        bar->setValue(view.SliderPositions[static_cast<std::size_t>(control.Slider)]);
    }
    RefreshControls();
    // Copied regardless of TakePictureChange, on which RefreshControls depends, so the new plate's
    // picture is shown in any case.
    ImagePaint->TakePicture(session->Picture());
}

void TMovePlate::FrameTakenBack(const std::exception_ptr& error) {
    // Throws the frame's exception again so that RunNow reports it like a handler's. A null error
    // gives an empty text, and only the refresh remains.
    RunNow([&error] {
        if (error)
            std::rethrow_exception(error);
        return std::string();
    });
}

void TMovePlate::ShowBusyCursor() {
    // Only the plate image changes its cursor; unsetCursor gives it back the one inherited from
    // its parent.
    if (FDriver.LongFrameShown())
        ImagePaint->setCursor(Qt::BusyCursor);
    else
        ImagePaint->unsetCursor();
}

void TMovePlate::paintEvent(QPaintEvent* event) {
    // Has to cover the whole exposed rectangle, because with WA_OpaquePaintEvent Qt clears nothing
    // beforehand.
    QPainter(this).fillRect(event->rect(), ShownColor(FShownWindowColor));
}

bool TMovePlate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Button2 && event->type() == QEvent::MouseButtonRelease) {
        const auto button = ToMouseButton(static_cast<QMouseEvent*>(event)->button());
        if (button)
            Button2MouseUp(*button);
    }
    // The release is passed on, so the button still springs back. Buttons with no plate name, such
    // as the side buttons, send no command.
    return QWidget::eventFilter(watched, event);
}

void TMovePlate::Input(const TScenarioCommand& input) {
    // The command is captured by value because the posted handler may run after Input has
    // returned; the inner one runs at once and can use references.
    FDriver.Post(
        [this, input](TSession& session) { RunNow([&] { return session.Input(input); }); });
}

// Errors arrive in two ways, as a returned text or as a standard exception, and end in the same
// dialog. The refresh follows in both cases, so whatever a failed handler did change is shown too.
void TMovePlate::RunNow(const std::function<std::string()>& handler) {
    std::string error;
    try {
        error = handler();
    } catch (const std::exception& raised) {
        error = raised.what();
    }
    if (!error.empty())
        ShowError(error);
    RefreshControls();
}

void TMovePlate::ShowError(const std::string& message) {
    QString text = PlateText(message);
    if (!text.endsWith(u'.'))
        text += u'.';
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, this);
    // Blocks the caller but keeps handling events, so the session's state can have moved on when
    // the dialog closes. RunNow therefore refreshes afterwards and not before.
    box.exec();
}

// Runs after every handler and frame: a widget is touched only when its value has changed.
void TMovePlate::RefreshControls() {
    const TSession* session = FDriver.PeekSession();
    if (session == nullptr)
        return;
    // Asked only once a session is at hand, since the copy needs its picture.
    if (FDriver.TakePictureChange())
        ImagePaint->TakePicture(session->Picture());
    const TPlateView view = session->View();
    for (TLabelBinding& binding : FLabelBindings) {
        const TLabelState& state = binding.State(view);
        // Compares the session's untranslated caption, so the test works alike in every language.
        // Caption and colour are checked separately: a new colour alone does not resize the label.
        if (state.Caption != binding.Shown.Caption) {
            ShowCaption(binding.Label, state.Caption);
            binding.Shown.Caption = state.Caption;
        }
        if (state.FontColor != binding.Shown.FontColor) {
            SetTextColor(binding.Label, ShownColor(state.FontColor));
            binding.Shown.FontColor = state.FontColor;
        }
    }
    if (view.WindowColor != FShownWindowColor) {
        // paintEvent reads this field, so storing the colour and requesting a repaint belong
        // together.
        FShownWindowColor = view.WindowColor;
        update();
    }
}
