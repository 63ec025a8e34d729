#pragma once
#include "plate/Controls.h"
#include "qt/FrameDriver.h"

#include <QWidget>

#include <array>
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

// The main window "A* in Graph". It lays out the controls, forwards their input to the session
// as the runner's commands and, after each input and frame, shows the session's view: label
// texts, label colours, window colour and picture. The session and its frames belong to the
// frame driver: inputs are posted to it and run after a frame that is out, in their order, while
// the plate image shows the copy of the last whole picture.
class TMovePlate final : public QWidget {
    Q_OBJECT

  public:
    // Client area for an outer size of 800 x 650 with the usual frame and caption.
    static constexpr int ClientWidth = ClientAreaWidth;
    static constexpr int ClientHeight = ClientAreaHeight;
    // The plate's frames and pictures run on the threads of pool; none runs them on the
    // caller's thread.
    explicit TMovePlate(QWidget* parent = nullptr, std::shared_ptr<TThreadPool> pool = nullptr);

    // The session's owner: read it through Driver().Peek(), change it through Driver().Post().
    TFrameDriver& Driver() { return FDriver; }
    const TFrameDriver& Driver() const { return FDriver; }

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
    // "Pause, then one frame": pauses through the Pause handler while running.
    void SingleStep();
    // After the plate's whole state was replaced (a new or a loaded plate): shows all of it,
    // the sliders moved without running their handlers.
    void ShowReplacedPlate();
    // Whether a frame is out: then the plate is the frame worker's.
    bool FrameOut() const { return FDriver.FrameOut(); }

  signals:
    // The pointer's movement and button releases over the plate image while a search is
    // followed; the plate's own handlers do not see them then.
    void FollowedMouseMove(std::int32_t X, std::int32_t Y);
    void FollowedMouseUp(TMouseButton Button, std::int32_t X, std::int32_t Y);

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
        std::function<const TLabelState&(const TPlateView&)> State;
        TLabelState Shown;
    };

    void CreateControls();
    void ShowTexts();
    void SetTabOrder();
    std::vector<QWidget*> SliderBarsInTabOrder(TControlGroup group) const;
    void BindControls();
    void PlateMouseMove(std::int32_t X, std::int32_t Y);
    void PlateMouseUp(TMouseButton Button, std::int32_t X, std::int32_t Y);
    // Posts an input; an error its handler raises is shown in the error dialog and the loop goes
    // on.
    void Input(const TScenarioCommand& input);
    // Runs handler, shows the error it answers or raises, then the session's view.
    void RunNow(const std::function<std::string()>& handler);
    void ShowError(const std::string& message);
    void RefreshControls();
    void FrameTakenBack(const std::exception_ptr& error);
    void ShowBusyCursor();

    TFrameDriver FDriver;
    std::array<TSliderWidgets, SliderCount> FSliders;
    std::vector<TLabelBinding> FLabelBindings;
    TColor FShownWindowColor;
};
