#pragma once
// The black screen between a quiz (given up, or won and celebrated) and the main
// room while the platform shows its full-screen advertisement. No buttons, no
// touch or key listener: it waits for the platform's one report and goes on.
#include <cstdint>

#include "game/core/CZuLayer.h"

class CSceneAD : public CZuLayer {
public:
    // --- States -------------------------------------------------------------
    static constexpr int32_t kStateCreated = 0;
    static constexpr int32_t kStateLeaving = 10;

    static constexpr const char* kClassName = "CSceneAD";
    const char* className() const override { return kClassName; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void Move_Next() override;
    void onSendIntValue(int value) override;

private:
    void Init_Var() {}
};
