// The seventeen cat voices. Each differs in size (base pitch and formant scale), in the shape of
// its pitch glide, in its length and in its character (breathy, trilled, growled, whiny), so a
// player can tell cats apart with closed eyes.
#include <cstddef>

#include "tools/assetgen/sound/Recipes.h"
#include "tools/assetgen/sound/Voice.h"

namespace assetgen::sound {

namespace {

// The usual rise and fall of loudness, and the usual "m-i-a-u" mouth of a meow.
const Curve kSwell{{0.0f, 0.0f}, {0.12f, 0.85f}, {0.4f, 1.0f}, {0.75f, 0.8f}, {1.0f, 0.0f}};
const Curve kMeowMouth{{0.0f, 2.0f}, {0.12f, 0.4f}, {0.4f, 1.0f}, {0.8f, 1.6f}, {1.0f, 2.0f}};

Syllable meow(double start, double length, double hz, Curve pitch, Curve vowel = kMeowMouth, Curve loud = kSwell) {
    Syllable s;
    s.start = start;
    s.length = length;
    s.baseHz = hz;
    s.pitch = std::move(pitch);
    s.vowel = std::move(vowel);
    s.loudness = std::move(loud);
    return s;
}

std::vector<Syllable> voiceOf(int n) {
    switch (n) {
    case 1: {  // the friendly house cat: a plain, warm meow
        return {meow(0, 0.7, 620, {{0, -3}, {0.3f, 4}, {0.6f, 2}, {1, -6}})};
    }
    case 2: {  // a kitten's short high mew
        Syllable s = meow(0, 0.32, 1050, {{0, -1}, {0.3f, 3}, {1, -4}}, {{0, 1.6f}, {0.3f, 0.3f}, {1, 0.8f}});
        s.formantScale = 1.9;
        s.tilt = 1.0;
        return {s};
    }
    case 3: {  // the big tom: a rolled "mrr" turning into a low "ow"
        Syllable rr = meow(0, 0.36, 300, {{0, 0}, {1, 2}}, {{0, 2}, {1, 1.7f}}, {{0, 0}, {0.2f, 0.9f}, {0.8f, 1}, {1, 0}});
        rr.flutterHz = 26;
        rr.flutterDepth = 0.7;
        rr.formantScale = 1.2;
        Syllable ow = meow(0.28, 0.66, 300, {{0, 2}, {0.35f, 4}, {1, -4}}, {{0, 1.6f}, {0.4f, 1.0f}, {1, 2}},
                           {{0, 0}, {0.2f, 1}, {0.7f, 0.8f}, {1, 0}});
        ow.formantScale = 1.2;
        return {rr, ow};
    }
    case 4: {  // a trilled, questioning "mrrp?"
        Syllable s = meow(0, 0.45, 520, {{0, 0}, {0.6f, 2}, {1, 8}}, {{0, 2}, {0.5f, 1.4f}, {1, 0.8f}});
        s.flutterHz = 30;
        s.flutterDepth = 0.8;
        return {s};
    }
    case 5: {  // a long, plaintive "meeeooow" with a slow quaver
        Syllable s = meow(0, 1.25, 560, {{0, -1}, {0.25f, 3}, {0.55f, 2}, {1, -6}});
        s.vibratoHz = 5;
        s.vibratoCents = 40;
        s.breath = 0.08;
        return {s};
    }
    case 6: {  // "mew-mew", twice, the second a little lower
        const Curve pitch{{0, -1}, {0.4f, 3}, {1, -3}};
        const Curve mouth{{0, 1.8f}, {0.35f, 0.5f}, {1, 1}};
        Syllable a = meow(0, 0.22, 880, pitch, mouth);
        Syllable b = meow(0.3, 0.24, 820, pitch, mouth);
        a.formantScale = b.formantScale = 1.8;
        return {a, b};
    }
    case 7: {  // a sharp, demanding "MYA!"
        Syllable s = meow(0, 0.36, 760, {{0, -3}, {0.25f, 3}, {0.7f, 2}, {1, -6}},
                          {{0, 1.8f}, {0.2f, 0.7f}, {0.5f, 1}, {1, 1.3f}}, {{0, 0}, {0.08f, 1}, {0.7f, 0.9f}, {1, 0}});
        s.tilt = 0.8;
        return {s};
    }
    case 8: {  // a sleepy, yawning "mnyaaa~" sinking away
        Syllable s = meow(0, 1.05, 470, {{0, 2}, {0.2f, 4}, {1, -8}}, {{0, 2}, {0.15f, 0.6f}, {0.4f, 1}, {1, 1.8f}},
                          {{0, 0}, {0.1f, 1}, {0.6f, 0.7f}, {1, 0}});
        s.breath = 0.25;
        s.tilt = 1.4;
        return {s};
    }
    case 9: {  // bird-watching chatter: "ek-ek-ek-ek"
        std::vector<Syllable> v;
        for (int i = 0; i < 4; ++i) {
            Syllable s = meow(0.11 * i, 0.07, 1150 - 30 * i, {{0, 3}, {1, -2}}, {{0, 0.3f}, {1, 1}},
                              {{0, 0}, {0.15f, 1}, {1, 0}});
            s.breath = 0.15;
            s.tilt = 0.9;
            v.push_back(s);
        }
        return v;
    }
    case 10: {  // a closed-mouth "mm-hm" of a content cat
        const Curve closed{{0, 2}, {1, 2}};
        Syllable mm = meow(0, 0.22, 400, {{0, 0}, {1, 0}}, closed);
        Syllable hm = meow(0.26, 0.3, 400, {{0, 3}, {1, 5}}, closed);
        for (Syllable* s : {&mm, &hm}) {
            s->tilt = 1.5;
            s->breath = 0.1;
            s->formantScale = 1.3;
        }
        return {mm, hm};
    }
    case 11: {  // a whiny, wavering "nyaaang"
        Syllable s = meow(0, 0.85, 950, {{0, -3}, {0.3f, 3}, {1, -1}}, {{0, 1.5f}, {0.2f, 0.2f}, {0.5f, 1}, {1, 1}});
        s.vibratoHz = 7;
        s.vibratoCents = 60;
        s.tilt = 0.9;
        s.formantScale = 1.7;
        return {s};
    }
    case 12: {  // a short, low "mao"
        Syllable s = meow(0, 0.42, 380, {{0, 0}, {0.4f, 2}, {1, -3}}, {{0, 1.6f}, {0.35f, 1}, {1, 2}});
        s.formantScale = 1.3;
        s.tilt = 1.2;
        return {s};
    }
    case 13: {  // "miao?" dipping, then asking
        return {meow(0, 0.62, 680, {{0, 1}, {0.45f, -2}, {1, 5}}, {{0, 2}, {0.15f, 0.3f}, {0.5f, 1}, {1, 1.4f}})};
    }
    case 14: {  // three tiny squeaks climbing: "mi-mi-mi"
        std::vector<Syllable> v;
        const double hz[3] = {1000, 1120, 1260};
        for (int i = 0; i < 3; ++i) {
            Syllable s = meow(0.16 * i, 0.12, hz[i], {{0, 0}, {0.5f, 1}, {1, -1}}, {{0, 1}, {0.4f, 0.2f}, {1, 0.5f}});
            s.formantScale = 2.0;
            v.push_back(s);
        }
        return v;
    }
    case 15: {  // a dramatic "mrrraOW" with a big swoop
        Syllable rr = meow(0, 0.35, 480, {{0, 0}, {1, 2}}, {{0, 2}, {1, 1.8f}}, {{0, 0}, {0.2f, 0.8f}, {0.8f, 1}, {1, 0}});
        rr.flutterHz = 22;
        rr.flutterDepth = 0.6;
        Syllable ow = meow(0.3, 0.85, 480, {{0, 2}, {0.35f, 9}, {1, -4}}, {{0, 1.6f}, {0.3f, 0.9f}, {0.7f, 1.2f}, {1, 2}},
                           {{0, 0}, {0.15f, 1}, {0.7f, 0.85f}, {1, 0}});
        ow.vibratoHz = 4.5;
        ow.vibratoCents = 30;
        return {rr, ow};
    }
    case 16: {  // an elegant, smooth "mew~"
        Syllable s = meow(0, 0.72, 800, {{0, -1}, {0.5f, 4}, {1, -2}}, {{0, 1.8f}, {0.2f, 0.4f}, {0.6f, 0.9f}, {1, 1.5f}});
        s.vibratoHz = 6;
        s.vibratoCents = 25;
        s.breath = 0.03;
        s.tilt = 1.2;
        return {s};
    }
    default: {  // 17: a grumpy, growled "hmph-mrr"
        Syllable s = meow(0, 0.55, 270, {{0, 1}, {1, -3}}, {{0, 2}, {0.5f, 1.7f}, {1, 2}});
        s.flutterHz = 32;
        s.flutterDepth = 0.85;
        s.formantScale = 1.2;
        s.breath = 0.2;
        s.tilt = 1.3;
        return {s};
    }
    }
}

}  // namespace

Track catVoice(int n) {
    Track t = renderVoice(voiceOf(n), 1000u + static_cast<uint32_t>(n));
    fadeEdges(t, 0.002, 0.01);
    levelLoudness(t, nullptr, kEffectDbfs, kPeakCeiling);
    // A little room after the last call, so the encoder's final frame holds only silence.
    t.resize(t.size() + static_cast<size_t>(samplesFor(0.03)), 0.0f);
    return t;
}

}  // namespace assetgen::sound
