#pragma once
// The game state singleton: the saved record followed by the runtime fields.
// (The record, rules and tables grow here.)

class AppManager {
public:
    static AppManager* GetInstance();
    int Load();
    int Save();
};
