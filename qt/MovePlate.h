#pragma once
#include "plate/Controls.h"
#include "base/FrameWorker.h"
#include "plate/Plate.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TApplicationEvents;
class TPlateImage;

// The main window "A* in Graph". It lays out the controls, binds them to the plate's
// handlers and, after each handler and frame, shows the plate's label texts, label colours,
// window colour and picture. The simulation itself lives in Plate.
//
// Frames run on a frame worker, so that a long one leaves this thread free to paint and to
// take input. While a frame is out the plate is the worker's: handlers are posted and run after
// the frame in their order, and the plate image shows the copy of the last whole picture.
class TMovePlate final : public QWidget {
    Q_OBJECT

  public:
    // Client area for an outer size of 800 x 650 with the usual frame and caption.
    static constexpr int ClientWidth = 784;
    static constexpr int ClientHeight = 611;
    // A frame that ends within this much processor time is taken back before the event loop
    // goes on, exactly as if it had run on this thread; a longer one lets the loop turn until
    // it ends. Processor time, not the wall clock, so that on a loaded machine a short frame
    // still runs as on this thread; FrameWaitWallLimit bounds the wait all the same.
    static constexpr std::chrono::milliseconds FrameWaitLimit{40};
    static constexpr std::chrono::milliseconds FrameWaitWallLimit{200};
    // A frame out this long shows that the program is busy.
    static constexpr std::chrono::milliseconds LongFrame{500};

    // The plate's frames and pictures run on the threads of pool; none runs them on the
    // caller's thread.
    explicit TMovePlate(QWidget* parent = nullptr, std::shared_ptr<TThreadPool> pool = nullptr);

    TPlate Plate;

    TApplicationEvents* ApplicationEvents1 = nullptr;
    TPlateImage* ImagePaint = nullptr;
    QLabel* Lbl_Pfad = nullptr;
    QLabel* Lbl_Knoten = nullptr;
    QLabel* Lbl_AnzKn = nullptr;
    QLineEdit* Edi_NrRed = nullptr;
    QPushButton* Button_Delete = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button_Create = nullptr;
    QPushButton* ButtonPause = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GB_Graph = nullptr;
    QGroupBox* GB_Bedien = nullptr;
    QLabel* Lbl_Bedien01 = nullptr;
    QLabel* Lbl_Bedien02 = nullptr;
    QLabel* Lbl_Bedien03 = nullptr;

    // A slider's bar, the label that says what it sets and the label that shows its
    // position, as the table of controls lays them out.
    QScrollBar* SliderBar(TSlider slider) const { return Widgets(slider).Bar; }
    QLabel* SliderTitle(TSlider slider) const { return Widgets(slider).Title; }
    QLabel* SliderLabel(TSlider slider) const { return Widgets(slider).Value; }

    // The colour a plate colour shows as; system colours come from the application palette.
    static QColor ShownColor(TColor color);

    void ApplicationEvents1Idle(bool& Done);
    void ImagePaintMouseUp(TMouseButton Button, std::int32_t X, std::int32_t Y);
    void ImagePaintMouseMove(std::int32_t X, std::int32_t Y);
    void Button2MouseUp(TMouseButton Button);
    void ButtonPauseClick();
    void Button_DeleteClick();
    void Button_CreateClick();
    void SliderChange(TSlider Slider, int Position);
    // After the plate's whole state was replaced (a new or a loaded plate): shows all of it,
    // the sliders moved without running their handlers.
    void ShowReplacedPlate();
    // One frame as the idle handler runs it, paused or not.
    void SingleFrame();

    // Hands the plate to the frame worker for frame; only while no frame is out. When the frame
    // has ended, the window shows it and emits FrameShown before any posted input runs.
    void StartFrame(std::function<void()> frame);
    // Waits for the frame just started while it is short; whether it has ended.
    bool WaitForShortFrame();
    // Runs action on the plate now, or after the frame that is out, in the order posted.
    void Post(std::function<void()> action);
    // Whether a frame is out: then the plate must not be touched on this thread.
    bool FrameOut() const { return FWorker.Busy(); }
    // What a long frame does and what follows it; empty while none is out.
    QString BusyStatus() const;

  signals:
    // A frame of the plate has run and is taken back and shown; no input that came meanwhile
    // has run yet. What records frames hooks in here.
    void FrameShown();
    void BusyStatusChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct TSliderWidgets {
        QScrollBar* Bar = nullptr;
        QLabel* Title = nullptr;
        QLabel* Value = nullptr;
    };

    const TSliderWidgets& Widgets(TSlider slider) const {
        return FSliders[static_cast<std::size_t>(slider)];
    }

    struct TLabelBinding {
        QLabel* Label;
        const TLabelState* State;
        TLabelState Shown;
    };

    void CreateControls();
    void SetTabOrder();
    std::vector<QWidget*> SliderBarsInTabOrder(TControlGroup group) const;
    void BindControls();
    // Posts a handler; an error it raises is shown in the error dialog and the loop goes on.
    void Run(std::function<void()> handler);
    void RunNow(const std::function<void()>& handler);
    void ShowException(const std::exception& error);
    void RefreshControls();
    void FrameEnded();
    void ShowLongFrame();

    std::array<TSliderWidgets, SliderCount> FSliders;
    std::vector<TLabelBinding> FLabelBindings;
    TColor FShownWindowColor;
    // After the plate, so that a frame still out is waited for before the plate goes.
    TFrameWorker FWorker;
    // Ticks while a frame is out past the wait limit.
    QTimer FLongFrameTimer;
    std::chrono::steady_clock::time_point FFrameStarted;
    bool FLongFrameShown = false;
    std::uint8_t FPausedBeforeFrame = 0;
    // Pause clicks posted while the frame is out: an odd count flips the pause after it.
    bool FPauseFlipsAfterFrame = false;
    // The plate's picture changed since the image last copied it.
    bool FPictureChanged = false;
    // A frame of the plate ran since the last was shown.
    bool FFrameRan = false;
    // The step of the frame that is out; written by the worker.
    std::atomic<TFrameStage> FFrameStage = TFrameStage::None;
};
