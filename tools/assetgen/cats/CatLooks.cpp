#include "tools/assetgen/cats/CatLook.h"

#include <array>
#include <cstddef>

namespace assetgen::cats {

namespace {

// Coats, pastel but still telling black from grey from cream at half size.
constexpr Rgba kWhite = hex(0xfffdf8);
constexpr Rgba kCream = hex(0xfcebd0);
constexpr Rgba kSand = hex(0xf3dab4);
constexpr Rgba kGinger = hex(0xf7b475);
constexpr Rgba kGingerDeep = hex(0xe38d4f);
constexpr Rgba kCheese = hex(0xfad47e);
constexpr Rgba kCheeseDeep = hex(0xe9a24a);
constexpr Rgba kBrown = hex(0xcda27f);
constexpr Rgba kBrownDeep = hex(0x98694f);
constexpr Rgba kChoc = hex(0xa8765e);
constexpr Rgba kChocDeep = hex(0x7c5442);
constexpr Rgba kGrey = hex(0xc9c4cc);
constexpr Rgba kGreyDeep = hex(0x8f8896);
constexpr Rgba kBlueGrey = hex(0xb3c0d8);
constexpr Rgba kBlueDeep = hex(0x8394b4);
constexpr Rgba kBlack = hex(0x6b6272);
constexpr Rgba kLilac = hex(0xdccdea);
constexpr Rgba kPink = hex(0xf9c6d3);
constexpr Rgba kPeach = hex(0xfad0b5);

// Eyes.
constexpr Rgba kAmber = hex(0xf2b43b);
constexpr Rgba kGreen = hex(0x8bcb6e);
constexpr Rgba kBlue = hex(0x7fb8e8);
constexpr Rgba kGold = hex(0xf4d24a);
constexpr Rgba kCopper = hex(0xe8955b);
constexpr Rgba kHazel = hex(0xc8a25a);
constexpr Rgba kViolet = hex(0xb49be0);
constexpr Rgba kMintEye = hex(0x7fd6b4);

// Accessories.
constexpr Rgba kRed = pal::red;
constexpr Rgba kRose = pal::pinkDeep;
constexpr Rgba kYellow = pal::gold;
constexpr Rgba kSky = pal::skyDeep;
constexpr Rgba kLeaf = pal::leafDeep;
constexpr Rgba kMint = hex(0x9fe3c4);
constexpr Rgba kNavy = hex(0x7d8fd0);
constexpr Rgba kPaper = pal::white;

CatLook look(Coat pattern, Rgba coat, Rgba coat2, Rgba coat3, Rgba belly, Ears ears, Tail tail, Rgba eye,
             EyeShape eyeShape, bool fluffy, double build, Wear wear, Rgba wear1, Rgba wear2, Idle idle) {
    CatLook c;
    c.pattern = pattern;
    c.coat = coat;
    c.coat2 = coat2;
    c.coat3 = coat3;
    c.belly = belly;
    c.ears = ears;
    c.tail = tail;
    c.eye = eye;
    c.eyeShape = eyeShape;
    c.fluffy = fluffy;
    c.build = build;
    c.wear = wear;
    c.wear1 = wear1;
    c.wear2 = wear2;
    c.idle = idle;
    return c;
}

using C = Coat;
using E = Ears;
using T = Tail;
using S = EyeShape;
using W = Wear;
using I = Idle;

// One row per cat, in cat number order (names as the game's cat table spells them).
const std::array<CatLook, 80> kLooks = {
    // 0 샤샤: a lilac long-hair with a crown, the lady of the house
    look(C::Solid, kLilac, kLilac, kLilac, kWhite, E::Pointy, T::Fluffy, kBlue, S::Sparkle, true, 1.0, W::Crown, kYellow, kRose, I::Sway),
    // 1 찌찌: cream with ginger spots and a bell
    look(C::Spots, kCream, kGinger, kGinger, kWhite, E::Pointy, T::Long, kAmber, S::Round, false, 0.95, W::Bell, kRed, kYellow, I::Sway),
    // 2 예삐: pretty long-haired cream-white with a pink flower
    look(C::Solid, hex(0xfff6ea), kWhite, kWhite, kWhite, E::Pointy, T::Fluffy, kBlue, S::Sparkle, true, 0.97, W::Flower, kRose, kYellow, I::HeadBob),
    // 3 퐁이: round blue-grey with a bow tie
    look(C::Solid, kBlueGrey, kBlueDeep, kBlueDeep, kWhite, E::Round, T::Short, kGold, S::Round, false, 1.12, W::Bowtie, pal::coral, kYellow, I::Stand),
    // 4 미오: a seal-point
    look(C::Points, kCream, kChoc, kChoc, kCream, E::Pointy, T::Long, kBlue, S::Round, false, 0.95, W::None, kRed, kRed, I::HeadBob),
    // 5 뭉치: a fluffy cream lump with brown patches
    look(C::Cow, kCream, kBrown, kBrown, kWhite, E::Pointy, T::Fluffy, kHazel, S::Round, true, 1.13, W::None, kRed, kRed, I::Sleepy),
    // 6 키키: black with a red bow
    look(C::Solid, kBlack, kBlack, kBlack, hex(0x847a8c), E::Pointy, T::Long, kAmber, S::Round, false, 0.95, W::Bow, kRed, kPaper, I::Wave),
    // 7 몽이: dreamy, in a nightcap
    look(C::Solid, hex(0xc8c0da), hex(0xa99fc2), kGrey, kWhite, E::Folded, T::Long, kViolet, S::Sleepy, false, 1.05, W::Nightcap, kNavy, kYellow, I::Sleepy),
    // 8 별이: a night-sky navy sprinkled with pale gold stars, a star pin on the ear
    look(C::Spots, hex(0x8e95d2), hex(0xfbe7a6), kGrey, hex(0xdfe2f6), E::Pointy, T::Long, kGold, S::Sparkle, false, 1.0, W::StarPin, kYellow, kYellow, I::Sway),
    // 9 재키: a tuxedo with a red bow tie
    look(C::Tuxedo, kBlack, kBlack, kBlack, kWhite, E::Pointy, T::Long, kGreen, S::Round, false, 1.0, W::Bowtie, kRed, kYellow, I::HeadBob),
    // 10 루시: calico with a pink ribbon
    look(C::Calico, kWhite, kGinger, kBlack, kWhite, E::Pointy, T::Long, kGreen, S::Round, false, 1.0, W::Bow, kRose, kPaper, I::Wave),
    // 11 새미: ginger tabby in a cap
    look(C::Tabby, kGinger, kGingerDeep, kGingerDeep, kCream, E::Pointy, T::Long, kGreen, S::Round, false, 1.0, W::Cap, kSky, kNavy, I::Sway),
    // 12 겨울이: winter white with earmuffs
    look(C::Solid, kWhite, kWhite, kWhite, kWhite, E::Pointy, T::Fluffy, kBlue, S::Round, true, 1.05, W::Earmuffs, pal::sky, kRose, I::Beg),
    // 13 나비: the home cat, a cheese tabby with a butterfly
    look(C::Tabby, kCheese, kCheeseDeep, kCheeseDeep, kCream, E::Pointy, T::Long, kAmber, S::Round, false, 1.0, W::Butterfly, pal::lavenderDeep, pal::pink, I::Sway),
    // 14 마루: brown tabby in a blue bandana
    look(C::Tabby, kBrown, kBrownDeep, kBrownDeep, kCream, E::Pointy, T::Long, kHazel, S::Round, false, 1.05, W::Bandana, kSky, kPaper, I::HeadBob),
    // 15 다코: coral with dark spots and a curly tail
    look(C::Spots, hex(0xf9b9a6), hex(0xe27f6c), kBrown, kCream, E::Pointy, T::Curl, kGreen, S::Round, false, 1.0, W::None, kRed, kRed, I::Wave),
    // 16 머피: grey tabby athlete with a headband
    look(C::Tabby, kGrey, kGreyDeep, kGreyDeep, kWhite, E::Pointy, T::Long, hex(0xc4d65a), S::Sharp, false, 1.05, W::Headband, kRed, kPaper, I::Stand),
    // 17 뽀뽀: blushing white with pink ears, all kisses
    look(C::Points, kWhite, hex(0xf7b3c4), kPink, kWhite, E::Pointy, T::Long, hex(0x9b7a5e), S::Sparkle, false, 0.97, W::None, kRose, kRose, I::HeadBob),
    // 18 리안: a slender russian blue
    look(C::Solid, hex(0xafbcd6), kBlueDeep, kBlueDeep, hex(0xc7d1e4), E::Pointy, T::Long, kGreen, S::Sharp, false, 0.92, W::None, kRed, kRed, I::Beg),
    // 19 꼬마: a big-eared ginger and white kitten
    look(C::Saddle, kWhite, kGinger, kGinger, kWhite, E::Big, T::Long, kAmber, S::Sparkle, false, 0.92, W::Bell, kSky, kYellow, I::Wave),
    // 20 반석이: a flecked stone-grey boulder
    look(C::Spots, hex(0xbdb7be), kGreyDeep, kGreyDeep, kGrey, E::Round, T::Short, kCopper, S::Sharp, false, 1.15, W::None, kRed, kRed, I::Sleepy),
    // 21 짹슨: black-capped white in a camouflage bandana
    look(C::Saddle, kWhite, kBlack, kBlack, kWhite, E::Pointy, T::Long, kAmber, S::Round, false, 1.0, W::Bandana, hex(0x9bb07a), hex(0x6f8a58), I::HeadBob),
    // 22 사랑이: white with rosy spots and a heart pendant
    look(C::Spots, hex(0xfff0f3), hex(0xf59ab4), kPink, kWhite, E::Pointy, T::Long, kHazel, S::Sparkle, false, 1.0, W::HeartPendant, kPaper, kRed, I::Wave),
    // 23 미미: a dilute tortie with folded ears and a lilac flower
    look(C::Tortie, kCream, hex(0xf0b078), hex(0xb0a8b8), kWhite, E::Folded, T::Long, kViolet, S::Round, false, 1.04, W::Flower, pal::lavender, kYellow, I::Sway),
    // 24 코코: chocolate points and pearls
    look(C::Points, kCream, kChoc, kChoc, kCream, E::Pointy, T::Long, kBlue, S::Sharp, false, 0.97, W::Pearls, kPaper, kPaper, I::Sway),
    // 25 곰이: a dark brown bear of a cat
    look(C::Solid, hex(0xa7806a), kChocDeep, kChocDeep, hex(0xd8b89c), E::Round, T::Short, kAmber, S::Round, false, 1.15, W::None, kRed, kRed, I::HeadBob),
    // 26 가을이: autumn red tabby with a maple leaf
    look(C::Tabby, hex(0xf2a679), hex(0xd9774f), kBrown, kCream, E::Pointy, T::Long, kAmber, S::Round, false, 1.0, W::MapleLeaf, hex(0xf07a50), hex(0xb4553a), I::Stand),
    // 27 달이: moon yellow with a crescent pin
    look(C::Solid, hex(0xfbedb8), hex(0xe8d08a), kCream, kWhite, E::Pointy, T::Long, kBlue, S::Round, false, 1.0, W::MoonPin, kYellow, kYellow, I::Sleepy),
    // 28 달수: grey-brown tabby in a mustard beanie
    look(C::Tabby, hex(0xc5b39f), hex(0x8e7a66), kBrown, kCream, E::Pointy, T::Long, kGreen, S::Round, false, 1.05, W::Beanie, hex(0xf2c65c), hex(0xd89a3c), I::HeadBob),
    // 29 보미: spring itself, a cherry-blossom pink cap and back over cream, round ears, fluffy
    look(C::Saddle, kCream, hex(0xf4b6c6), hex(0xf4b6c6), kWhite, E::Round, T::Fluffy, kGreen, S::Sparkle, true, 0.97, W::Flower, pal::pink, kRose, I::Sway),
    // 30 버즈: lavender-capped space cadet
    look(C::Saddle, kWhite, hex(0xc3b5e8), kLilac, kWhite, E::Pointy, T::Long, kGreen, S::Round, false, 1.0, W::SpaceHelmet, pal::sky, pal::mintDeep, I::Wave),
    // 31 점순이: white with ginger spots and a pink ribbon
    look(C::Spots, kWhite, hex(0xe9b07e), kGinger, kWhite, E::Pointy, T::Long, kAmber, S::Sparkle, false, 0.97, W::Bow, pal::pink, kRose, I::HeadBob),
    // 32 슬기: the clever grey tabby in glasses
    look(C::Tabby, hex(0xcfcbd2), kGreyDeep, kGreyDeep, kWhite, E::Pointy, T::Long, kBlue, S::Round, false, 1.0, W::Glasses, hex(0x9c6b57), kPaper, I::Beg),
    // 33 요다: sage with enormous ears
    look(C::Solid, hex(0xccd5b8), hex(0xa9b592), kGrey, hex(0xe6ead9), E::Big, T::Long, hex(0xa9c95a), S::Sleepy, false, 0.95, W::None, kRed, kRed, I::HeadBob),
    // 34 마이클: a tuxedo in a black fedora
    look(C::Tuxedo, kBlack, kBlack, kBlack, kWhite, E::Pointy, T::Long, kGold, S::Sharp, false, 0.97, W::Fedora, hex(0x4f4a58), kPaper, I::Wave),
    // 35 하치: a loyal cream and fawn with a curled tail
    look(C::Saddle, kCream, hex(0xeeb07a), kGinger, kWhite, E::Pointy, T::Curl, kAmber, S::Round, false, 1.05, W::Scarf, kRed, kPaper, I::Sway),
    // 36 망고: mango yellow with a leaf
    look(C::Solid, hex(0xfbc56b), hex(0xf29f4c), kGinger, kCream, E::Pointy, T::Long, kGreen, S::Round, false, 1.05, W::Leaf, kLeaf, pal::leaf, I::Wave),
    // 37 쿠키: a biscuit with chocolate chips
    look(C::Spots, hex(0xe9c290), hex(0x8f6250), kChoc, kCream, E::Round, T::Short, kAmber, S::Round, false, 1.1, W::None, kRed, kRed, I::HeadBob),
    // 38 치치: a tortoiseshell
    look(C::Tortie, kBlack, hex(0xeaa06a), hex(0xf6d9b4), hex(0x857a88), E::Pointy, T::Long, kAmber, S::Round, false, 1.0, W::None, kRed, kRed, I::Stand),
    // 39 쭈쭈: peach party animal
    look(C::Solid, kPeach, hex(0xf0ae8a), kPeach, kWhite, E::Pointy, T::Long, kBlue, S::Sparkle, false, 0.95, W::PartyHat, pal::lavenderDeep, pal::pink, I::Beg),
    // 40 호두: walnut brown in a bucket hat
    look(C::Socks, hex(0xb0846a), hex(0x8a6249), kBrown, hex(0xf3e3cf), E::Pointy, T::Long, kHazel, S::Round, false, 1.05, W::BucketHat, hex(0xbfcf8f), hex(0x8e9c5e), I::HeadBob),
    // 41 깜보: a big round black with golden slit eyes, large ears, a bobbed tail and a gold bell
    look(C::Solid, kBlack, kBlack, kBlack, hex(0x9a90a2), E::Big, T::Short, kGold, S::Sharp, false, 1.14, W::Bell, kYellow, kYellow, I::Sway),
    // 42 담비: a slender marten-brown point
    look(C::Points, hex(0xe9cfa8), hex(0x7e5a48), kBrown, kCream, E::Pointy, T::Long, kGreen, S::Round, false, 0.9, W::None, kRed, kRed, I::Sway),
    // 43 모모: peach with bunny ears
    look(C::Solid, hex(0xfbc9b8), hex(0xf0a592), kPeach, kWhite, E::Pointy, T::Short, kBlue, S::Sparkle, false, 1.0, W::BunnyEars, kPaper, pal::pink, I::Wave),
    // 44 초롱이: bright-eyed with a blue and red lantern
    look(C::Solid, hex(0xfce7a9), hex(0xf0cf78), kCream, kWhite, E::Big, T::Long, kViolet, S::Sparkle, false, 0.97, W::Lantern, hex(0x7d9ee0), hex(0xf28a8a), I::HeadBob),
    // 45 쿠쿠: blue-grey tabby with a bird on its head
    look(C::Tabby, kBlueGrey, kBlueDeep, kBlueDeep, kWhite, E::Pointy, T::Long, kAmber, S::Round, false, 1.0, W::Bird, pal::lemon, pal::peachDeep, I::HeadBob),
    // 46 차돌이: stocky white and grey
    look(C::Cow, kWhite, kGreyDeep, kGreyDeep, kWhite, E::Pointy, T::Short, kGreen, S::Sharp, false, 1.13, W::None, kRed, kRed, I::Sway),
    // 47 토토: a big round grey forest spirit
    look(C::Solid, hex(0xb8b4c4), kGreyDeep, kGreyDeep, hex(0xf4eedc), E::Round, T::Short, kGold, S::Round, false, 1.15, W::None, kRed, kRed, I::HeadBob),
    // 48 유리: glassy white with pale blue points and a bead necklace
    look(C::Points, kWhite, hex(0xa9c8e0), kWhite, kWhite, E::Pointy, T::Long, hex(0x9fd6f0), S::Sparkle, false, 0.95, W::Pearls, pal::sky, pal::sky, I::Stand),
    // 49 마음이: soft peach with a pink bell
    look(C::Solid, hex(0xfbd9c4), hex(0xf2b89c), kPink, kWhite, E::Pointy, T::Long, hex(0x9b7a5e), S::Round, false, 1.0, W::Bell, kRose, kYellow, I::Wave),
    // 50 나나: cream tabby
    look(C::Tabby, hex(0xf6e2b8), hex(0xe2be82), kSand, kWhite, E::Pointy, T::Long, kGreen, S::Round, false, 1.05, W::None, kRed, kRed, I::Wave),
    // 51 두부: tofu white in a sailor hat
    look(C::Solid, kWhite, kWhite, kWhite, kWhite, E::Round, T::Long, kBlue, S::Round, false, 1.08, W::SailorHat, hex(0xeaf4ff), kNavy, I::Sway),
    // 52 초코: chocolate brown with a pink ribbon
    look(C::Solid, kChoc, kChocDeep, kChocDeep, hex(0xc89a82), E::Pointy, T::Long, kGold, S::Round, false, 1.0, W::Bow, pal::pink, kRose, I::Beg),
    // 53 여름이: summer peach with sunglasses
    look(C::Solid, hex(0xf8bb8e), hex(0xee9c6a), kGinger, hex(0xfde6d2), E::Round, T::Long, kGreen, S::Round, false, 1.0, W::Sunglasses, hex(0x5a5168), pal::pinkDeep, I::Sway),
    // 54 요기: a calm ginger with white socks
    look(C::Socks, kGinger, kGingerDeep, kGingerDeep, kWhite, E::Pointy, T::Long, kGreen, S::Sleepy, false, 0.95, W::None, kRed, kRed, I::Groom),
    // 55 장군이: the general, in a helmet
    look(C::Tabby, hex(0xc9b79c), hex(0x93806a), kBrown, kCream, E::Pointy, T::Long, kCopper, S::Sharp, false, 1.08, W::Helmet, hex(0xa9b77f), kYellow, I::Sway),
    // 56 호동이: a tiger-striped ginger
    look(C::Tabby, hex(0xf6ae6a), hex(0x8e5e45), kGinger, kCream, E::Pointy, T::Long, kAmber, S::Sharp, false, 1.08, W::None, kRed, kRed, I::HeadBob),
    // 57 블루: a blue tabby with a blue collar bell
    look(C::Tabby, hex(0x9fb6dc), hex(0x6f86b8), kBlueGrey, kWhite, E::Pointy, T::Long, kGold, S::Round, false, 1.0, W::Bell, kNavy, hex(0xe6e6f0), I::Stand),
    // 58 솜이: a ball of cotton
    look(C::Solid, kWhite, kWhite, kWhite, kWhite, E::Round, T::Fluffy, hex(0xe99ab0), S::Sparkle, true, 1.1, W::None, kRed, kRed, I::Beg),
    // 59 션: grey-capped sporty one in a red cap
    look(C::Saddle, kWhite, kGreyDeep, kGrey, kWhite, E::Pointy, T::Long, kBlue, S::Sharp, false, 1.0, W::Cap, kRed, kPaper, I::HeadBob),
    // 60 구구: a plump dove grey, fluffy-chested, round-eared, in a lavender scarf
    look(C::Solid, hex(0xb9b3c9), hex(0x9a93ad), kGrey, hex(0xe4e0ec), E::Round, T::Fluffy, kCopper, S::Round, true, 1.12, W::Scarf, pal::lavenderDeep, kPaper, I::Sway),
    // 61 민식이: a lazy brown tabby farmer in a straw hat
    look(C::Tabby, kBrown, kBrownDeep, kBrownDeep, kCream, E::Pointy, T::Long, kHazel, S::Sleepy, false, 1.1, W::StrawHat, pal::sand, kRed, I::Lie),
    // 62 호롱이: a fluffy golden lamp-keeper, lying by its lantern
    look(C::Solid, hex(0xf9c98b), hex(0xeaa55e), kGinger, kCream, E::Pointy, T::Fluffy, kAmber, S::Sleepy, true, 1.05, W::Lantern, kRed, kYellow, I::Lie),
    // 63 크리스탈: pearl white with a crystal tiara
    look(C::Solid, hex(0xeee6f7), kLilac, kLilac, kWhite, E::Pointy, T::Fluffy, kBlue, S::Sparkle, true, 0.97, W::GemTiara, hex(0xe6e6f0), hex(0x9fd6f0), I::Sway),
    // 64 민트: white with a cool mint-grey mask, ears, paws and tail, in a mint scarf
    look(C::Points, hex(0xf4f8f5), hex(0xb3d9cb), hex(0xb3d9cb), kWhite, E::Pointy, T::Long, kMintEye, S::Round, false, 0.93, W::Scarf, kMint, kPaper, I::Sway),
    // 65 뀨뀨: a round fold
    look(C::Solid, hex(0xe6dccf), hex(0xc4b4a2), kSand, kWhite, E::Folded, T::Short, kAmber, S::Round, false, 1.15, W::None, kRed, kRed, I::HeadBob),
    // 66 노랑이: yellow with cheetah spots
    look(C::Spots, hex(0xfbdd84), hex(0xc98e4f), kBrown, kCream, E::Tufted, T::Long, kAmber, S::Sharp, false, 0.97, W::None, kRed, kRed, I::Beg),
    // 67 크림: cream long-hair with a cherry
    look(C::Solid, hex(0xfff1d6), hex(0xf0d8a8), kCream, kWhite, E::Pointy, T::Fluffy, kBlue, S::Round, true, 1.05, W::Cherry, kRed, kLeaf, I::Sway),
    // 68 보리: barley gold tabby with a barley ear
    look(C::Tabby, hex(0xf1d29e), hex(0xcca266), kSand, kCream, E::Pointy, T::Long, kGreen, S::Round, false, 1.0, W::Barley, hex(0xe8c36a), kBrown, I::Stand),
    // 69 블랙: black with green eyes, tufted ears and a red bandana
    look(C::Solid, kBlack, kBlack, kBlack, hex(0x857a8c), E::Tufted, T::Long, kGreen, S::Sharp, false, 1.0, W::Bandana, kRed, kPaper, I::Sway),
    // 70 핑키: candy pink with a big magenta bow
    look(C::Solid, hex(0xf6a9c6), hex(0xee8fb0), kPink, kWhite, E::Pointy, T::Long, kBlue, S::Sparkle, false, 1.0, W::BigBow, hex(0xd9609a), pal::pink, I::Wave),
    // 71 그레이: a charcoal gentleman with a monocle
    look(C::Solid, hex(0x8f8a99), hex(0x6f6a78), kGreyDeep, hex(0xc9c4d0), E::Pointy, T::Long, kGold, S::Round, false, 1.0, W::Monocle, kYellow, kYellow, I::Sway),
    // 72 똘이: a smart brown tabby in a deerstalker
    look(C::Tabby, hex(0xd9b08c), hex(0xa47a5c), kBrown, kCream, E::Pointy, T::Long, kHazel, S::Round, false, 1.0, W::Deerstalker, hex(0xd9c29a), hex(0xa88a64), I::HeadBob),
    // 73 점돌이: white with brown spots
    look(C::Spots, kWhite, hex(0xb88a6a), kBrown, kWhite, E::Round, T::Long, kBlue, S::Round, false, 1.05, W::None, kRed, kRed, I::Wave),
    // 74 밀크: a milk cow, with a cow bell
    look(C::Cow, kWhite, kBlack, kBlack, kWhite, E::Pointy, T::Long, kBlue, S::Round, false, 1.05, W::Bell, kSky, kYellow, I::Stand),
    // 75 정선이: a mountain-brown tortie with a wildflower
    look(C::Tortie, hex(0xd2b08f), hex(0x7c5442), hex(0xf6e2c4), kCream, E::Pointy, T::Long, kGreen, S::Round, false, 1.0, W::Flower, pal::lemon, pal::peachDeep, I::Sway),
    // 76 단비: rain-blue cap and back over white, with a raindrop pin
    look(C::Saddle, kWhite, hex(0x9fb3d1), kBlueGrey, kWhite, E::Pointy, T::Long, kBlue, S::Sparkle, false, 0.97, W::RainDrop, kSky, kSky, I::Beg),
    // 77 마시: a pink marshmallow with a lollipop
    look(C::Solid, hex(0xfbe3ea), hex(0xf4c3d0), kPink, kWhite, E::Round, T::Short, hex(0xe99ab0), S::Round, false, 1.12, W::Candy, pal::pinkDeep, kPaper, I::HeadBob),
    // 78 마로: a brown tabby with tufted ears and a mustard bandana
    look(C::Tabby, hex(0xc99c7e), kBrownDeep, kBrownDeep, kCream, E::Tufted, T::Long, kAmber, S::Round, false, 1.06, W::Bandana, hex(0xe9b949), kPaper, I::Sway),
    // 79 까까: a snack-loving spotted cream with a peach pin
    look(C::Spots, kCream, hex(0xd7a46e), kSand, kWhite, E::Pointy, T::Long, kAmber, S::Sparkle, false, 1.1, W::Peach, hex(0xffb3a8), kLeaf, I::HeadBob),
};

}  // namespace

const CatLook& catLook(int cat) { return kLooks[static_cast<std::size_t>(cat)]; }

}  // namespace assetgen::cats
