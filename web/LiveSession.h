#pragma once
#include "session/Session.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The page's driver of the session: frames on the page's one thread within a time budget, and
// every answer in the window's words (an error text, empty when it went well). A plate that
// outgrows the memory the browser gives stops: no frame runs any more, and the page says so
// instead of crashing.
class TLiveSession {
  public:
    explicit TLiveSession(std::uint32_t seed);

    // "Neu": a fresh plate whose generator starts at seed.
    std::string NewPlate(std::uint32_t seed);
    std::string Input(const TScenarioCommand& input);
    // The idle handler's frames while running and due at the pace, as many as fit in budgetMs
    // milliseconds (at least one).
    std::string RunFrames(double budgetMs);
    // The window's single step: pauses first while running, then one frame.
    std::string SingleStep();
    std::string Save(const std::string& path);
    std::string Open(const std::string& path);

    const TSession& Session() const { return FSession; }
    TSession& Session() { return FSession; }
    bool Stopped() const { return FStopped; }
    // The plate image as RGBA bytes for the canvas, valid until the next call.
    const std::uint8_t* PictureRgba();

  private:
    std::string Guarded(const std::function<std::string()>& action);

    std::shared_ptr<TThreadPool> FPool;
    TSession FSession;
    std::vector<std::uint8_t> FRgba;
    bool FStopped = false;
};

// The page's one live session, which ag_start made.
TLiveSession& LiveSession();
