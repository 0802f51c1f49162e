#pragma once

#include <QString>

namespace platform {

// Starts an executable of the program folder, detached, without a shell.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // False when the program could not be started (missing, not executable).
    virtual bool Start(const QString& executableName) = 0;
};

class QtProgramStarter final : public ProgramStarter {
public:
    bool Start(const QString& executableName) override;
};

// Ends the program (the main loop returns). Tests record the call instead.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void End() = 0;
};

class QtProgramExit final : public ProgramExit {
public:
    void End() override;
};

} // namespace platform
