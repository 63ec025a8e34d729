#pragma once
#include "plate/Plate.h"
#include "web/ActionLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The page's plate: the window's handlers and frames on one thread, each input written to the
// action log. Every call answers an error text in the window's words, empty when it went well.
// A plate that outgrows the memory the browser gives stops: no frame runs any more, and the
// page says so instead of crashing.
class TLiveSession {
  public:
    explicit TLiveSession(std::uint32_t seed);

    // "Neu": a fresh plate whose generator starts at seed.
    std::string NewPlate(std::uint32_t seed);
    std::string MouseMove(std::int32_t x, std::int32_t y);
    std::string MouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
    std::string AttractRepel(TMouseButton button);
    std::string Pause();
    std::string Delete();
    std::string Create(const std::string& countText);
    std::string MoveSlider(TSlider slider, std::int32_t position);
    // The idle handler's frames while running, as many as fit in budgetMs milliseconds (at
    // least one).
    std::string RunFrames(double budgetMs);
    // The window's single step: pauses first while running, then one frame.
    std::string SingleStep();
    std::string Save(const std::string& path);
    std::string Open(const std::string& path);

    std::string Dump() const;
    std::string Actions() const { return FLog.Script(); }
    const TPlate& Plate() const { return *FPlate; }
    bool Stopped() const { return FStopped; }
    // The plate image as RGBA bytes for the canvas, valid until the next call.
    const std::uint8_t* PictureRgba();

  private:
    // Runs an input's handler and logs its line; the line is logged even when the handler
    // raises, as the runner plays the line and reports the same error.
    std::string Input(const std::string& line, const std::function<void()>& handler);
    std::string Guarded(const std::function<void()>& action);

    std::shared_ptr<TThreadPool> FPool;
    std::unique_ptr<TPlate> FPlate;
    TActionLog FLog;
    std::vector<std::uint8_t> FRgba;
    bool FStopped = false;
};
