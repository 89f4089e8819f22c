#pragma once
// What makes one cat itself: coat, markings, ears, eyes, tail and the one thing it wears.
// Every frame of a cat, on its own sheet or on a quest sheet, is drawn from the same
// description, so a cat stays the same cat however it moves.

#include "tools/assetgen/common/Palette.h"

namespace assetgen::cats {

enum class Coat {
    Solid,
    Tabby,      // stripes on forehead, cheeks, back and tail rings
    Calico,     // patches of coat2 and coat3 over a light coat
    Tortie,     // mottled small patches of coat2 and coat3
    Tuxedo,     // dark coat, white blaze, chest and mittens
    Spots,      // round spots of coat2
    Points,     // light coat, coat2 mask, ears, paws and tail
    Saddle,     // a cap over head and back of coat2, light underneath
    Cow,        // big irregular patches of coat2
    Socks,      // solid coat with white paws
};

enum class Ears { Pointy, Round, Folded, Tufted, Big };
enum class Tail { Long, Fluffy, Short, Curl };
enum class EyeShape { Round, Sparkle, Sleepy, Sharp };

// How the cat passes the time on its idle sheet; each loops within the sheet's frames.
enum class Idle {
    Sway,       // tail swish and breathing
    HeadBob,    // head rocks side to side
    Wave,       // one paw waves
    Groom,      // paw to the mouth, eyes shut
    Sleepy,     // eyes half shut, slow nod
    Lie,        // lies as a loaf, tail flicks (the wide sheets)
    Stand,      // stands side-on on four legs, tail swishing
    Beg,        // sits up on the hind legs, front paws tucked up at the chest
};

enum class Wear {
    None,
    Bow,            // ribbon on the ear
    BigBow,         // a large bow on top of the head
    Bell,           // collar with a bell
    Scarf,
    StarPin,
    Flower,
    Butterfly,
    Crown,
    GemTiara,       // a crystal set in a tiara
    Helmet,         // a general's helmet with a star
    Glasses,
    Monocle,
    Sunglasses,
    Beanie,
    Cap,
    Fedora,
    PartyHat,
    Nightcap,
    Bowtie,
    Bandana,        // knotted at the neck
    Headband,
    Leaf,
    MapleLeaf,
    MoonPin,
    HeartPendant,
    SpaceHelmet,    // glass bubble with an antenna
    BunnyEars,
    Bird,           // a little bird sitting on the head
    SailorHat,
    StrawHat,
    RainDrop,
    Deerstalker,
    Lantern,        // a paper lantern beside the cat
    Earmuffs,
    Cherry,
    Barley,
    Pearls,
    Candy,
    BucketHat,
    Peach,
};

struct CatLook {
    Rgba coat;              // main fur
    Rgba coat2;             // marking colour
    Rgba coat3;             // second marking colour (calico, tortie)
    Rgba belly;             // chest, muzzle and belly patch
    Coat pattern = Coat::Solid;
    Ears ears = Ears::Pointy;
    Tail tail = Tail::Long;
    Rgba eye;
    EyeShape eyeShape = EyeShape::Round;
    bool fluffy = false;    // tufted cheeks and a thicker tail
    double build = 1.0;     // body width factor, 0.9 (slim) .. 1.15 (round)
    Wear wear = Wear::None;
    Rgba wear1;             // main colour of the accessory
    Rgba wear2;             // its detail colour
    Idle idle = Idle::Sway;
};

// The cat's look; cat is 0..79.
const CatLook& catLook(int cat);

}  // namespace assetgen::cats
