#pragma once
// The answer input over the quiz: a larger answer field high on the screen with
// the keyboard open on it. When the editing ends, however it ends, the typed word
// without its trailing blanks goes to AppManager::answer_text and the layer closes,
// handing 0 to the quiz, which tests the word.
#include <cstdint>
#include <string>

#include "engine/scene/EditBox.h"
#include "game/core/CZuLayer.h"

class CLayerInput : public CZuLayer, public engine::EditBoxDelegate {
public:
    // --- States -------------------------------------------------------------
    static constexpr int32_t kStateCreated = 0;
    static constexpr int32_t kStateEditing = 1;  // the keyboard is open
    static constexpr int32_t kStateEnded = 2;    // closing 0.3 s after the end of the editing
    static constexpr int32_t kStateClosing = 3;

    // --- Tags ---------------------------------------------------------------
    static constexpr int kTagFrame = 10;

    engine::EditBox* edit_box = nullptr;

    const char* className() const override { return "CLayerInput"; }
    bool init() override;
    void Move_Next() override;

    // Implements engine::EditBoxDelegate.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    // The typed text without the spaces, tabs, line feeds and vertical tabs at its
    // end; carriage returns, form feeds and every blank before the last other
    // character stay.
    static std::string TrimAnswer(const std::string& text);

private:
    void _init_Var() { state = kStateCreated; }
    void _init_input();
    void _on_start();
};
