// Follows the search of the frame after a plate file's state through the Explorer's controller,
// as the window and the page do (pause, one traced single step, then the replay from step 0 to
// its end), and prints each
// step's open list as JSON: [[[place, node, f, g, h], ...], ...]. The browser test compares the
// page's followed search with it. Usage: follow_open_lists PLATE-FILE
#include "base/BandedPixelBitmap.h"
#include "session/ExplorerSession.h"
#include "session/Session.h"

#include <functional>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: follow_open_lists PLATE-FILE\n";
        return 2;
    }
    const auto pool = std::make_shared<TThreadPool>(1);
    TSession session(PixelBitmaps(pool), pool);
    const TFileAnswer opened = session.Open(argv[1]);
    if (opened.Failed()) {
        std::cerr << opened.Text() << "\n";
        return 1;
    }
    TExplorerSession explorer(session);
    const std::string error = explorer.Follow({[&session] { return session.PauseForStep(); },
                                               [&session](const std::function<void()>& then) {
                                                   std::string stepError = session.SingleStep();
                                                   if (stepError.empty())
                                                       then();
                                                   return stepError;
                                               }});
    TExplorerFollow& follow = explorer.Followed();
    if (!error.empty() || !follow.Following()) {
        std::cerr << "the frame ran no search " << error << "\n";
        return 1;
    }
    std::string json = "[";
    for (std::int32_t step = 0; step <= follow.Replay()->Steps(); ++step) {
        follow.GoTo(step);
        std::string open = "[";
        for (const TExplorerFollow::TOpenEntry& e : follow.OpenList())
            open += (open.size() > 1 ? ",[" : "[") + std::to_string(e.Place) + "," +
                    std::to_string(e.Node) + "," + std::to_string(e.F) + "," + std::to_string(e.G) +
                    "," + std::to_string(e.H) + "]";
        json += (step == 0 ? "" : ",") + open + "]";
    }
    std::cout << json << "]\n";
    return 0;
}
