#pragma once
#include "common/progress.h"

// A progress watcher that asks the run to stop once it has reached a
// position.
class StopAt : public SilentProgress {
public:
    explicit StopAt(double at) : at_(at) {}
    bool Cancelled() const override { return Position() >= at_; }

private:
    double at_;
};
