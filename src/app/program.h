#pragma once
// The whole program short of its event loop: the state of every subsystem,
// the main window with the commands of every part, and the windows they
// open. Start-up makes one over the Qt user-interface services; the tests of
// the whole program make one over their scripted fake.
//
// This is the one place that knows every subsystem. It makes each
// subsystem's state (CoreState, ResultsState, ...) and each subsystem's Qt
// side (the main window, the results windows, ...) and hands each to the
// code that needs it: a subsystem's code reaches only the states it is given,
// and a lower subsystem never names a higher one's.

#include <memory>
#include <string>

namespace sondrix {

class CoreState;
class UiServices;
class VorForm;

class Program {
public:
    // Every state and window, with the program's data files in programFolder.
    Program(UiServices& ui, const std::string& programFolder);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The main window's load: settings from settingsFolder, then the
    // project named on the command line (an absolute path, or empty).
    void Start(const std::string& settingsFolder, const std::string& commandLineProject);

    VorForm& Form();
    CoreState& Core();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace sondrix
