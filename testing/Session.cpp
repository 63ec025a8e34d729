/*
 * Makes up random sessions for a plate and applies their steps. MakeSession never touches a plate:
 * it keeps its own tally of nodes to respect the limit, and the finished list can then be replayed
 * on several plates. Scattering steps carry only a seed, from which ApplyStep derives the
 * distances on each plate. Idle steps are what move the session towards its end.
 */
#include "testing/Session.h"

#include "runner/ScriptPlayer.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

// Both ends are included, and lo must not exceed hi. The standard leaves the distribution's
// algorithm open, so a seed may give other numbers with another standard library.
std::int32_t Uniform(std::mt19937& gen, std::int32_t lo, std::int32_t hi) {
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(gen);
}

// Mostly on the plate, now and then just beside it, some hundred pixels off, or far away.
std::int32_t Coordinate(std::mt19937& gen, std::int32_t extent) {
    // Sixteen of the twenty outcomes fall to the default, on the plate.
    switch (Uniform(gen, 0, 19)) {
    case 0:
        return Uniform(gen, -100000, 100000);
    case 1:
        return Uniform(gen, -20, extent + 20);
    case 2:
    case 3:
        return Uniform(gen, -700, extent + 700);
    default:
        return Uniform(gen, 0, extent - 1);
    }
}

TSessionStep Command(TCommandKind kind) {
    TSessionStep s;
    s.Command.Kind = kind;
    return s;
}

// Uses a generator of its own, so two plates with equal node counts and slider positions get equal
// distances. With the slider at 50 they range from -5 to 100; a node with 0 or less has no
// neighbours.
void Scatter(TPlate& plate, std::uint32_t seed) {
    std::mt19937 gen(seed);
    const std::int32_t count = plate.FNodes.Count();
    for (std::int32_t i = 0; i < count; ++i)
        plate.FNodes[i].SetFAttachDist(Uniform(gen, -5, plate.ScrollBar_DistRot().Position * 2));
    // Now and then one node reaches across most of the plate.
    if (count > 0 && Uniform(gen, 0, 3) == 0)
        plate.FNodes[Uniform(gen, 0, count - 1)].SetFAttachDist(3000);
}

} // namespace

std::vector<TSessionStep> MakeSession(std::uint32_t seed, const TSessionShape& shape) {
    std::mt19937 gen(seed);
    std::vector<TSessionStep> steps;
    std::int32_t count = shape.FirstCount;
    steps.push_back(Command(TCommandKind::Create));
    steps.back().Command.Text = std::to_string(shape.FirstCount);
    std::int32_t frames = 0;
    // Only idle steps add frames, and the last is not shortened: at 290 of 300, an idle of 25 ends
    // the session at 315.
    while (frames < shape.Frames) {
        TSessionStep s;
        TScenarioCommand& c = s.Command;
        switch (Uniform(gen, 0, 15)) {
        case 0:
        case 1: {
            c.Kind = TCommandKind::Create;
            // With 395 nodes and a limit of 400 this draws from -2 to 5. The inner max keeps the
            // upper end from dropping below the lower one when the tally is already past the
            // limit; negative counts add nothing to it.
            const std::int32_t n =
                Uniform(gen, -2, std::min(80, std::max(0, shape.MaxCount - count)));
            c.Text = std::to_string(n);
            count += std::max(0, n);
            break;
        }
        case 2:
            c.Kind = TCommandKind::Delete;
            // The tally assumes a deletion takes ten nodes or none: 60 becomes 50, 9 stays 9.
            count = count >= 10 ? count - 10 : count;
            break;
        case 3:
        case 4:
        case 5: {
            c.Kind = TCommandKind::Slider;
            c.Slider = static_cast<TSlider>(Uniform(gen, 0, 4));
            // Indexed by the slider's enum value, so both tables must follow the order of TSlider.
            static const std::int32_t lo[] = {0, 5, 1, 1, 1};
            static const std::int32_t hi[] = {200, 200, 50, 10, 10};
            const auto i = static_cast<std::size_t>(c.Slider);
            c.Count = Uniform(gen, lo[i], hi[i]);
            break;
        }
        case 6:
        case 7:
            c.Kind = TCommandKind::Move;
            c.X = Coordinate(gen, TPlate::ImageWidth);
            c.Y = Coordinate(gen, TPlate::ImageHeight);
            break;
        case 8:
            c.Kind = TCommandKind::Release;
            c.Button = static_cast<TMouseButton>(Uniform(gen, 0, 2));
            c.X = Coordinate(gen, TPlate::ImageWidth);
            c.Y = Coordinate(gen, TPlate::ImageHeight);
            if (c.Button == TMouseButton::mbMiddle) {
                // A middle release adds a node, so at the limit the step is dropped and another
                // drawn.
                if (count >= shape.MaxCount)
                    continue;
                ++count;
            }
            break;
        case 9:
            c.Kind = TCommandKind::AttractRepel;
            break;
        case 10:
            c.Kind = TCommandKind::Pause;
            break;
        case 11:
            if (!shape.ScatterAttach)
                continue;
            // Setting the lowest bit keeps the seed from being 0, which would mark an ordinary
            // command.
            s.ScatterSeed = static_cast<std::uint32_t>(gen()) | 1u;
            break;
        default:
            c.Kind = TCommandKind::Idle;
            c.Count = Uniform(gen, 1, shape.MaxIdle);
            frames += static_cast<std::int32_t>(c.Count);
            break;
        }
        steps.push_back(s);
    }
    return steps;
}

// A scattering step returns early, as its Command was never filled in.
void ApplyStep(TPlate& plate, const TSessionStep& step) {
    if (step.ScatterSeed != 0) {
        Scatter(plate, step.ScatterSeed);
        return;
    }
    ApplyControlCommand(plate, step.Command);
}
