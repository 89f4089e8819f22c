#pragma once
// Texture loading and node creation for every screen. (The toolkit grows here.)

class CDraw {
public:
    static CDraw* GetInstance();
};
