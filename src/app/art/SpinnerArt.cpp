/*
 * Paints spinner bodies and their separate heads from a table of designs. paintSpinner looks up
 * the design, lets buildBody pick a builder that fills a Body with an outline and socket centres,
 * then lays shadow, body colour, trim, outlines, sockets and hub seat over each other.
 * paintSpinnerHead uses the same design and scheme for a round cap with an emblem. Lengths are
 * scaled by a unit taken from the radius, so both work at any size. The tables are constant and
 * nothing is kept between calls.
 */
#include "app/art/SpinnerArt.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "app/art/Field.h"
#include "app/art/Palette.h"

namespace art {

namespace {

using plat::Color;
using plat::Vec2;

constexpr float kTurn = 2 * plat::kPi;
// The angle of straight up, since y grows downward; larger angles turn clockwise on screen.
constexpr float kUp = -plat::kPi / 2;

/// The outline family of a design's arms.
enum class Arms { Lobes, Rings, Bars, Blades, Sickles, Star, Wheel, Gear, Petals, Plate, Paddles };
/// What sits in each arm.
enum class Socket { Bearing, Hole, Cap, Gem };
/// Extra colour on the body: an inset panel in the accent colour, an inset line, or nothing.
enum class Trim { None, Panel, Line };
/// The picture in the middle of the head.
enum class Emblem { Dot, Star, Triangle, Ring, Swirl, Plus, Hexagon };

struct Design {
    Arms arms;
    // Number of arms and of sockets. The builders hold tables and divisions that depend on it: it
    // must not be 0, and stars need 3 to 6.
    int count;
    // Index into kSpinnerSchemes, 0 to 15. Designs 1 to 16 use each scheme once and 17 to 32 use
    // each once more, which reusesScheme relies on for distinct heads.
    int scheme;
    Socket socket;
    Trim trim;
    Emblem emblem;
};

// Every design differs in outline, arm count or colours from all the others.
constexpr std::array<Design, kSpinnerDesignCount> kDesigns = {{
    {Arms::Lobes, 3, 0, Socket::Bearing, Trim::Panel, Emblem::Star},
    {Arms::Lobes, 2, 1, Socket::Bearing, Trim::Line, Emblem::Dot},
    {Arms::Bars, 3, 2, Socket::Cap, Trim::None, Emblem::Triangle},
    {Arms::Star, 5, 3, Socket::Gem, Trim::Panel, Emblem::Star},
    {Arms::Blades, 3, 4, Socket::Cap, Trim::Line, Emblem::Swirl},
    {Arms::Wheel, 6, 5, Socket::Bearing, Trim::None, Emblem::Hexagon},
    {Arms::Gear, 3, 6, Socket::Hole, Trim::None, Emblem::Ring},
    {Arms::Petals, 6, 7, Socket::Cap, Trim::Panel, Emblem::Dot},
    {Arms::Lobes, 4, 8, Socket::Bearing, Trim::None, Emblem::Plus},
    {Arms::Plate, 3, 9, Socket::Bearing, Trim::Line, Emblem::Triangle},
    {Arms::Paddles, 4, 10, Socket::Gem, Trim::Panel, Emblem::Star},
    {Arms::Sickles, 5, 11, Socket::Cap, Trim::None, Emblem::Swirl},
    {Arms::Rings, 3, 12, Socket::Hole, Trim::Line, Emblem::Ring},
    {Arms::Star, 4, 13, Socket::Cap, Trim::Panel, Emblem::Plus},
    {Arms::Lobes, 5, 14, Socket::Bearing, Trim::Line, Emblem::Star},
    {Arms::Wheel, 3, 15, Socket::Bearing, Trim::None, Emblem::Dot},
    {Arms::Petals, 4, 0, Socket::Gem, Trim::Line, Emblem::Hexagon},
    {Arms::Bars, 2, 3, Socket::Bearing, Trim::Panel, Emblem::Ring},
    {Arms::Blades, 4, 6, Socket::Cap, Trim::Panel, Emblem::Swirl},
    {Arms::Gear, 4, 1, Socket::Bearing, Trim::None, Emblem::Hexagon},
    {Arms::Plate, 4, 4, Socket::Cap, Trim::Panel, Emblem::Plus},
    {Arms::Sickles, 3, 9, Socket::Gem, Trim::Line, Emblem::Swirl},
    {Arms::Lobes, 6, 11, Socket::Cap, Trim::Line, Emblem::Dot},
    {Arms::Star, 6, 8, Socket::Hole, Trim::None, Emblem::Star},
    {Arms::Paddles, 3, 7, Socket::Bearing, Trim::Line, Emblem::Ring},
    {Arms::Rings, 4, 10, Socket::Hole, Trim::None, Emblem::Swirl},
    {Arms::Petals, 5, 13, Socket::Cap, Trim::None, Emblem::Star},
    {Arms::Bars, 6, 15, Socket::Gem, Trim::Line, Emblem::Hexagon},
    {Arms::Plate, 5, 2, Socket::Hole, Trim::Panel, Emblem::Dot},
    {Arms::Wheel, 4, 12, Socket::Cap, Trim::Line, Emblem::Plus},
    {Arms::Star, 3, 14, Socket::Bearing, Trim::Panel, Emblem::Triangle},
    {Arms::Gear, 6, 5, Socket::Gem, Trim::Panel, Emblem::Ring},
}};

const Design& designAt(int design) {
    // Designs are numbered from 1 while the table starts at 0, so design 1 is entry 0. The assert
    // is the sole range check and is compiled out under NDEBUG.
    assert(design >= 1 && design <= kSpinnerDesignCount);
    return kDesigns[static_cast<size_t>(design - 1)];
}

/// The outline of a spinner and where its sockets sit.
struct Body {
    Field shape;
    // Socket centres in canvas pixels, one per arm. The painters place bearings, caps, gems or
    // holes on them.
    std::vector<Vec2> sockets;
    // One radius for all sockets of a body, set by the builder to suit the arm's width.
    float socketRadius = 0;
};

/// Size and place of a spinner being drawn: centre, tip radius, and the unit (tip radius / 121).
struct Frame {
    Vec2 c;
    float r;
    // One unit is a pixel at the tip radius 121 used by drawSpinner, so the bare numbers in the
    // builders can be read as pixels of that picture.
    float u;
    // Arm 0 points up and the rest follow at even steps: for n = 3 that is -90, 30 and 150
    // degrees.
    float armAngle(int i, int n) const { return kUp + kTurn * i / n; }
};

float lobeRadius(int n) {
    // Indexed by arm count, with entry 0 as filler. More arms get smaller lobes so neighbours stay
    // apart: with six, the centres are 92 units apart and the lobes 58 wide.
    static constexpr std::array<float, 7> kRadius = {0, 50, 48, 45, 39, 33, 29};
    return kRadius[static_cast<size_t>(std::clamp(n, 1, 6))];
}

float hubRadius(const Frame& f) { return 48 * f.u; }

void buildLobes(Body& b, const Frame& f, int n, bool rings) {
    const float rl = lobeRadius(n) * f.u * (rings ? 1.04f : 1.0f);
    b.shape.circle(f.c, hubRadius(f));
    for (int i = 0; i < n; ++i) {
        // Setting the centre back by the lobe's own radius makes its outer edge touch the tip
        // radius. With three plain lobes of 45 the centres are 76 from the middle.
        const Vec2 at = polar(f.c, f.r - rl, f.armAngle(i, n));
        // The wide blend of 30 units fills the corners between hub and lobes with a smooth web.
        b.shape.circle(at, rl, {Blend::SmoothUnion, 30 * f.u});
        b.sockets.push_back(at);
    }
    b.socketRadius = rl * (rings ? 0.70f : 0.62f);
}

void buildBars(Body& b, const Frame& f, int n) {
    const float rl = lobeRadius(n) * f.u * 0.86f;
    b.shape.circle(f.c, hubRadius(f));
    for (int i = 0; i < n; ++i) {
        const Vec2 at = polar(f.c, f.r - rl, f.armAngle(i, n));
        // The bar starts at the hub's centre, so it is sure to join. Its blend is much tighter
        // than in buildLobes, which keeps the bar readable as a straight neck.
        b.shape.capsule(f.c, at, rl * 0.48f, {Blend::SmoothUnion, 8 * f.u});
        b.shape.circle(at, rl, {Blend::SmoothUnion, 10 * f.u});
        b.sockets.push_back(at);
    }
    b.socketRadius = rl * 0.62f;
}

// A blade swept around the hub: half-width w0 at the root narrowing to w1 at the tip.
std::vector<Vec2> bladeOutline(const Frame& f, float base, float sweep, float w0, float w1, float rounding) {
    constexpr int kSteps = 10;
    std::vector<Vec2> lead, trail;
    // Rounding grows the polygon outward, so the outline stops short by that amount and the
    // finished tip ends near f.r.
    const float r0 = hubRadius(f) * 0.7f, r1 = f.r - rounding;
    for (int k = 0; k <= kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        const float r = plat::lerpf(r0, r1, t);
        // Squaring t leaves the root almost straight and puts most of the bend near the tip.
        const float a = base + sweep * t * t;
        const float w = plat::lerpf(w0, w1, std::sqrt(t));
        // Dividing the half-width by the radius turns it into an angle, so the blade keeps its
        // intended width however far out it is. r starts at 0.7 of the hub radius, which keeps the
        // division away from zero.
        lead.push_back(polar(f.c, r, a + w / r));
        trail.push_back(polar(f.c, r, a - w / r));
    }
    // The trailing edge is appended backwards, so the 22 points run out along one side and back
    // along the other. In forward order the outline would cross itself.
    lead.insert(lead.end(), trail.rbegin(), trail.rend());
    return lead;
}

void buildBlades(Body& b, const Frame& f, int n, bool sickle) {
    // Widths are tuned for three arms and shrink with more: four arms give 0.75, so a plain
    // blade's root goes from 24 to 18 units.
    const float share = 3.0f / n;
    // Sickles taper from 40 to 4 units, while three plain blades widen from 24 to 28. The sickle's
    // tip does not depend on the arm count.
    const float w0 = (sickle ? 40.0f : 24.0f) * f.u * share, w1 = (sickle ? 4.0f : 28.0f * share) * f.u;
    const float sweep = sickle ? 0.95f : 0.45f, rounding = (sickle ? 3.0f : 10.0f) * f.u;
    b.shape.circle(f.c, hubRadius(f) + 4 * f.u);
    for (int i = 0; i < n; ++i) {
        const float base = f.armAngle(i, n);
        b.shape.polygon(bladeOutline(f, base, sweep, w0, w1, rounding), rounding, {Blend::SmoothUnion, 14 * f.u});
        const float t = sickle ? 0.3f : 0.55f;
        // Uses the same root radius and squared sweep as bladeOutline, so the socket follows the
        // bent middle of the blade. Change one and the other must follow.
        b.sockets.push_back(polar(f.c, plat::lerpf(hubRadius(f) * 0.7f, f.r, t), base + sweep * t * t));
    }
    // The square root makes the socket's area, not its radius, shrink in proportion to share.
    b.socketRadius = (sickle ? 15.0f : 17.0f) * f.u * std::sqrt(share);
}

void buildStar(Body& b, const Frame& f, int n) {
    // Inner radius as a fraction of the tip radius, indexed by the arm count without a clamp. The
    // zeros are filler for counts below 3, and more points get a larger core so the arms do not
    // become slivers.
    static constexpr std::array<float, 7> kInner = {0, 0, 0, 0.42f, 0.47f, 0.52f, 0.58f};
    const float rounding = 10 * f.u;
    b.shape.polygon(starPolygon(f.c, f.r - rounding, f.r * kInner[static_cast<size_t>(n)], n, kUp), rounding);
    b.shape.circle(f.c, hubRadius(f), {Blend::SmoothUnion, 10 * f.u});
    for (int i = 0; i < n; ++i) b.sockets.push_back(polar(f.c, f.r * 0.62f, f.armAngle(i, n)));
    b.socketRadius = (n <= 4 ? 17.0f : 14.0f) * f.u;
}

void buildWheel(Body& b, const Frame& f, int n) {
    // The rim is 20 thick around r - 11, so it ends 1 unit inside the tip radius, while the
    // weights, 21 in radius and set in by 21, touch it and bulge slightly past the rim.
    const float rimR = f.r - 11 * f.u, weightR = 21 * f.u;
    b.shape.ring(f.c, rimR, 20 * f.u);
    b.shape.circle(f.c, hubRadius(f), {Blend::SmoothUnion, 8 * f.u});
    for (int i = 0; i < n; ++i) {
        const float a = f.armAngle(i, n);
        const Vec2 weight = polar(f.c, f.r - weightR, a);
        b.shape.capsule(f.c, weight, 8 * f.u, {Blend::SmoothUnion, 10 * f.u});
        b.shape.circle(weight, weightR, {Blend::SmoothUnion, 10 * f.u});
        b.sockets.push_back(weight);
    }
    b.socketRadius = 13 * f.u;
}

void buildGear(Body& b, const Frame& f, int n) {
    // Three teeth per arm plus three: 12, 15 and 21 for the arm counts in the table.
    const int teeth = n * 3 + 3;
    // toothWidth is a half extent, so a tooth is 4.4 * r / teeth wide and the teeth take about 70%
    // of the tip circle for any count.
    const float root = f.r - 15 * f.u, toothHalf = 12 * f.u, toothWidth = f.r * 2.2f / teeth;
    b.shape.circle(f.c, root);
    for (int i = 0; i < teeth; ++i) {
        const float a = kUp + kTurn * i / teeth;
        // At the tip radius 121 a tooth spans 97 to 121 and the disc ends at 106, so each tooth is
        // rooted 9 units deep.
        b.shape.box(polar(f.c, f.r - toothHalf, a), {toothHalf, toothWidth}, a, 4 * f.u, {Blend::SmoothUnion, 6 * f.u});
    }
    // Sockets are turned by half a step, so with three of them one points straight down instead of
    // up.
    for (int i = 0; i < n; ++i) b.sockets.push_back(polar(f.c, f.r * 0.56f, f.armAngle(i, n) + plat::kPi / n));
    b.socketRadius = f.r * 0.21f * std::pow(3.0f / n, 0.6f);
}

void buildPetals(Body& b, const Frame& f, int n) {
    const float wide = f.r * 0.28f * std::pow(3.0f / n, 0.55f);
    b.shape.circle(f.c, hubRadius(f));
    for (int i = 0; i < n; ++i) {
        const float a = f.armAngle(i, n);
        // Centre and half length are both half the tip radius, so each petal runs from the
        // spinner's centre to its tip.
        b.shape.ellipse(polar(f.c, f.r * 0.5f, a), {f.r * 0.5f, wide}, a, {Blend::SmoothUnion, 14 * f.u});
        b.sockets.push_back(polar(f.c, f.r * 0.62f, a));
    }
    // The socket takes half the petal's half-width, capped at 17 units. Six petals, about 23 wide,
    // give 11.6.
    b.socketRadius = std::min(wide * 0.5f, 17 * f.u);
}

void buildPlate(Body& b, const Frame& f, int n) {
    const float rounding = 28 * f.u;
    // The polygon is drawn 28 units short and then rounded by 28, which brings its corners back to
    // the tip radius.
    b.shape.polygon(regularPolygon(f.c, f.r - rounding, n, kUp), rounding);
    const float share = 3.0f / n;
    for (int i = 0; i < n; ++i) {
        const float between = f.armAngle(i, n) + plat::kPi / n;
        // Bites a circle out of each side, halfway between two corners. For three corners it
        // reaches in to 0.44 of the tip radius; for five the smaller circle sits a little farther
        // out and stops at about 0.70. Nothing is added to the shape later that could fill the
        // cut.
        b.shape.circle(polar(f.c, f.r * (1.0f + 0.1f * (1 - share)), between), f.r * 0.56f * share,
                       {Blend::Subtract});
        b.sockets.push_back(polar(f.c, (f.r - rounding) * 0.8f, f.armAngle(i, n)));
    }
    b.socketRadius = 20 * f.u * std::sqrt(share);
}

void buildPaddles(Body& b, const Frame& f, int n) {
    const float w = 24 * f.u * std::pow(3.0f / n, 0.4f);
    b.shape.circle(f.c, hubRadius(f));
    for (int i = 0; i < n; ++i) {
        const float a = f.armAngle(i, n);
        // Rounding of 0.9 * w leaves the outer end almost a half circle.
        b.shape.box(polar(f.c, f.r * 0.5f, a), {f.r * 0.5f, w}, a, w * 0.9f, {Blend::SmoothUnion, 14 * f.u});
        b.sockets.push_back(polar(f.c, f.r * 0.7f, a));
    }
    b.socketRadius = w * 0.6f;
}

Body buildBody(const Design& d, const Frame& f, int width, int height) {
    Body b{Field(width, height), {}, 0};
    // There is no default, so compilers that check enum switches can point out a family without a
    // builder. Such a family would yield an empty shape with no sockets.
    switch (d.arms) {
        case Arms::Lobes: buildLobes(b, f, d.count, false); break;
        case Arms::Rings: buildLobes(b, f, d.count, true); break;
        case Arms::Bars: buildBars(b, f, d.count); break;
        case Arms::Blades: buildBlades(b, f, d.count, false); break;
        case Arms::Sickles: buildBlades(b, f, d.count, true); break;
        case Arms::Star: buildStar(b, f, d.count); break;
        case Arms::Wheel: buildWheel(b, f, d.count); break;
        case Arms::Gear: buildGear(b, f, d.count); break;
        case Arms::Petals: buildPetals(b, f, d.count); break;
        case Arms::Plate: buildPlate(b, f, d.count); break;
        case Arms::Paddles: buildPaddles(b, f, d.count); break;
    }
    return b;
}

Field socketDiscs(const Body& b, float radius, int width, int height) {
    Field f(width, height);
    for (Vec2 s : b.sockets) f.circle(s, radius);
    return f;
}

// A ball bearing: an outer race, a ring of balls and an inner race around a see-through bore.
void paintBearings(Canvas& cv, const Body& b, const ColorScheme& s, float u) {
    const int w = cv.width(), h = cv.height();
    const float r = b.socketRadius;
    const Color metal = s.trim, deep = darken(s.trim, 0.55f);
    Field outer = socketDiscs(b, r, w, h);
    cv.softFill(outer, 2.5f * u, Paint::solid(withAlpha(palette::kNavy, 0.35f)));
    cv.fill(outer, Paint::solid(darken(metal, 0.35f)));
    // Balls lie 0.64 r out with radius 0.2 r, so they span 0.44 r to 0.84 r: just clear of the
    // inner race at 0.42 r and within the outer one. Eight of them leave small gaps, as neighbours
    // are 0.49 r apart and 0.4 r wide.
    Field balls(w, h);
    for (Vec2 c : b.sockets)
        for (int i = 0; i < 8; ++i) balls.circle(polar(c, r * 0.64f, kTurn * i / 8), r * 0.2f);
    cv.fill(balls, Paint::solid(lighten(metal, 0.5f)));
    cv.innerShade(balls, r * 0.2f, withAlpha(deep, 0.6f));
    Field inner = socketDiscs(b, r * 0.42f, w, h);
    cv.fill(inner, Paint::solid(metal));
    cv.innerShade(inner, r * 0.2f, withAlpha(deep, 0.5f));
    cv.stroke(outer, 2 * u, Paint::solid(lighten(metal, 0.3f)), 1.5f * u);
    // Painted over the light line, this dark one covers the very edge and leaves the light one
    // showing just inside it.
    cv.stroke(outer, 1.5f * u, Paint::solid(deep), 0.75f * u);
    // The bore is dark paint, not a cut: the body is pierced for Socket::Hole alone.
    cv.fill(socketDiscs(b, r * 0.2f, w, h), Paint::solid(withAlpha(palette::kNavy, 0.85f)));
}

// A see-through hole with a trim ring around it.
void paintHoleRims(Canvas& cv, const Body& b, const ColorScheme& s, float u) {
    Field rim = socketDiscs(b, b.socketRadius + 5 * u, cv.width(), cv.height());
    // paintSpinner has already cut the holes from the body. Taking the same discs out of the rim
    // leaves a 5 unit ring and keeps the trim colour out of the opening.
    rim.combine(socketDiscs(b, b.socketRadius, cv.width(), cv.height()), {Blend::Subtract});
    cv.fill(rim, Paint::solid(s.trim));
    cv.innerShade(rim, 3 * u, withAlpha(darken(s.trim, 0.5f), 0.5f));
    cv.stroke(rim, 1.5f * u, Paint::solid(darken(s.trim, 0.55f)), 0.75f * u);
}

// A domed cap in the accent colour with a trim ring.
void paintCaps(Canvas& cv, const Body& b, const ColorScheme& s, float u) {
    const int w = cv.width(), h = cv.height();
    const float r = b.socketRadius;
    Field cap = socketDiscs(b, r, w, h);
    cv.softFill(cap, 2.5f * u, Paint::solid(withAlpha(palette::kNavy, 0.3f)));
    cv.fill(cap, Paint::solid(s.trim));
    // Domes are painted one at a time because each gradient is centred on its own socket; a single
    // shared field would need one common centre.
    for (Vec2 c : b.sockets) {
        Field dome(w, h);
        // Stopping 3.5 units short leaves the trim colour visible as a ring.
        dome.circle(c, r - 3.5f * u);
        cv.fill(dome, Paint::radial(c, r, lighten(s.accent, 0.35f), darken(s.accent, 0.1f)));
        cv.innerShade(dome, r * 0.4f, withAlpha(darken(s.accent, 0.5f), 0.45f));
        Field shine(w, h);
        // The angle -2.3 radians points to the upper left, where the light comes from in the
        // head's gloss too.
        shine.circle(polar(c, r * 0.35f, -2.3f), r * 0.22f);
        cv.softFill(shine, 1.5f * u, Paint::solid(withAlpha(palette::kWhite, 0.75f)));
    }
    cv.stroke(cap, 1.5f * u, Paint::solid(darken(s.trim, 0.5f)), 0.75f * u);
}

// A cut gem: a hexagon in the accent colour with a lighter table and facet lines.
void paintGems(Canvas& cv, const Body& b, const ColorScheme& s, float u) {
    const int w = cv.width(), h = cv.height();
    const float r = b.socketRadius;
    Field setting = socketDiscs(b, r, w, h), gem(w, h), table(w, h);
    for (Vec2 c : b.sockets) {
        // All gems share flat colours, so they can be gathered in one field and painted with a
        // single fill.
        gem.polygon(regularPolygon(c, r * 0.78f, 6, kUp), 1.5f * u);
        table.polygon(regularPolygon(c, r * 0.42f, 6, kUp), 0.5f * u);
    }
    cv.fill(setting, Paint::solid(s.trim));
    cv.stroke(setting, 1.5f * u, Paint::solid(darken(s.trim, 0.5f)), 0.75f * u);
    cv.fill(gem, Paint::solid(darken(s.accent, 0.15f)));
    // The edge shade is lighter than the gem, so the facets seem to glow at the rim rather than
    // darken.
    cv.innerShade(gem, r * 0.35f, withAlpha(lighten(s.accent, 0.4f), 0.7f));
    cv.fill(table, Paint::solid(lighten(s.accent, 0.45f)));
    cv.stroke(gem, 1.2f * u, Paint::solid(darken(s.accent, 0.5f)), 0.6f * u);
    cv.stroke(table, 1.0f * u, Paint::solid(withAlpha(palette::kWhite, 0.8f)), 0.5f * u);
}

void paintTrim(Canvas& cv, const Field& shape, const Design& d, const ColorScheme& s, float u) {
    if (d.trim == Trim::None) return;
    if (d.trim == Trim::Line) {
        cv.stroke(shape, 3 * u, Paint::solid(withAlpha(s.accent, 0.9f)), 10 * u);
        return;
    }
    // Shrinks a copy and leaves the caller's outline alone. Holes already cut from the shape widen
    // by the same 11 units, so the panel keeps its distance from them as well.
    Field panel = shape;
    panel.grow(-11 * u);
    cv.fill(panel, Paint::solid(s.accent));
    cv.innerShade(panel, 7 * u, withAlpha(darken(s.accent, 0.35f), 0.45f));
    cv.stroke(panel, 1.5f * u, Paint::solid(withAlpha(darken(s.main, 0.45f), 0.8f)), 0.75f * u);
}

// The seat the head sits on: a trim-coloured ring around a dark centre.
void paintHubSeat(Canvas& cv, const Frame& f, const ColorScheme& s) {
    const float seat = kHeadSeatFraction * f.r / 0.95f;
    Field ring(cv.width(), cv.height());
    // The whole disc is filled, reaching 5 units past the seat radius.
    ring.circle(f.c, seat + 5 * f.u);
    cv.softFill(ring, 3 * f.u, Paint::solid(withAlpha(palette::kNavy, 0.35f)));
    cv.fill(ring, Paint::radial(f.c, seat + 5 * f.u, darken(s.trim, 0.2f), s.trim));
    cv.stroke(ring, 1.5f * f.u, Paint::solid(darken(s.trim, 0.55f)), 0.75f * f.u);
}

// Designs sharing a colour scheme swap the head's face and emblem colours, so heads stay distinct.
bool reusesScheme(int design) {
    // False for the first design with a scheme and true for later ones: design 17 shares scheme 0
    // with design 1, so it gets the swapped colours. A third user of a scheme would look the same
    // as the second.
    for (int earlier = 1; earlier < design; ++earlier)
        if (designAt(earlier).scheme == designAt(design).scheme) return true;
    return false;
}

Color headColor(const ColorScheme& s, int design) { return reusesScheme(design) ? s.accent : s.main; }

void addEmblem(Field& e, Emblem kind, Vec2 c, float r) {
    switch (kind) {
        case Emblem::Dot: e.circle(c, r * 0.55f); break;
        case Emblem::Star: e.polygon(starPolygon(c, r * 0.95f, r * 0.42f, 5, kUp), r * 0.06f); break;
        case Emblem::Triangle: e.polygon(regularPolygon(c, r * 0.7f, 3, kUp), r * 0.18f); break;
        case Emblem::Ring: e.ring(c, r * 0.6f, r * 0.26f); break;
        case Emblem::Swirl:
            // Three arcs of 1.3 radians start 2.09 apart, which leaves gaps of about 0.79 between
            // them.
            for (int i = 0; i < 3; ++i) e.arc(c, r * 0.55f, r * 0.22f, kTurn * i / 3, 1.3f);
            break;
        case Emblem::Plus:
            e.box(c, {r * 0.8f, r * 0.22f}, 0, r * 0.2f);
            e.box(c, {r * 0.22f, r * 0.8f}, 0, r * 0.2f);
            break;
        case Emblem::Hexagon: e.polygon(regularPolygon(c, r * 0.62f, 6, kUp), r * 0.12f); break;
    }
}

}  // namespace

void paintSpinner(Canvas& cv, int design, Vec2 centre, float radius) {
    const Design& d = designAt(design);
    const ColorScheme& s = kSpinnerSchemes[static_cast<size_t>(d.scheme)];
    const Frame f{centre, radius, radius / 121.0f};
    Body b = buildBody(d, f, cv.width(), cv.height());
    // Holes are cut before anything is painted, so the shadow, fill, trim and outlines all follow
    // their edges. Cutting later would leave paint behind in the openings.
    if (d.socket == Socket::Hole)
        for (Vec2 at : b.sockets) b.shape.circle(at, b.socketRadius, {Blend::Subtract});
    const Field& shape = b.shape;
    cv.softFill(shape, 4 * f.u, Paint::solid(withAlpha(palette::kNavy, 0.35f)), {0, 1.5f * f.u});
    cv.fill(shape, Paint::radial(f.c, f.r, lighten(s.main, 0.22f), darken(s.main, 0.05f)));
    cv.innerShade(shape, 15 * f.u, withAlpha(darken(s.main, 0.5f), 0.45f));
    paintTrim(cv, shape, d, s, f.u);
    cv.stroke(shape, 2.5f * f.u, Paint::solid(withAlpha(palette::kWhite, 0.45f)), 5 * f.u);
    // The dark edge covers depths 0 to 3 units and the white line before it 3.75 to 6.25, so a
    // thin strip of body colour stays between them.
    cv.stroke(shape, 3 * f.u, Paint::solid(darken(s.main, 0.55f)), 1.5f * f.u);
    switch (d.socket) {
        case Socket::Bearing: paintBearings(cv, b, s, f.u); break;
        case Socket::Hole: paintHoleRims(cv, b, s, f.u); break;
        case Socket::Cap: paintCaps(cv, b, s, f.u); break;
        case Socket::Gem: paintGems(cv, b, s, f.u); break;
    }
    // Comes last to cover whatever trim and shading meet in the middle.
    paintHubSeat(cv, f, s);
}

void paintSpinnerHead(Canvas& cv, int design, Vec2 c, float r) {
    const Design& d = designAt(design);
    const ColorScheme& s = kSpinnerSchemes[static_cast<size_t>(d.scheme)];
    const float u = r / 60.0f;
    const Color body = headColor(s, design);
    // The emblem takes whichever of main and accent the face does not use, so it always contrasts
    // with the face in the current schemes. Design 1 has a red face, yellow star and silver rim;
    // design 17 has a yellow face with a red hexagon and rim.
    const Color mark = body == s.main ? s.accent : s.main;
    const Color rim = reusesScheme(design) ? s.main : s.trim;
    Field disc(cv.width(), cv.height());
    // Drawn 2 units smaller than r to leave space for the soft shadow.
    disc.circle(c, r - 2 * u);
    cv.softFill(disc, 3 * u, Paint::solid(withAlpha(palette::kNavy, 0.45f)), {0, 1.5f * u});
    cv.fill(disc, Paint::radial(c, r, lighten(rim, 0.25f), rim));
    cv.innerShade(disc, 5 * u, withAlpha(darken(rim, 0.5f), 0.5f));
    Field face = disc;
    // The face is the disc less 6 units all round, and that margin is what remains visible as the
    // rim.
    face.grow(-6 * u);
    cv.fill(face, Paint::radial(c, r, lighten(body, 0.3f), darken(body, 0.05f)));
    cv.innerShade(face, 12 * u, withAlpha(darken(body, 0.5f), 0.5f));
    cv.stroke(face, 1.5f * u, Paint::solid(darken(rim, 0.5f)), 0);
    Field emblem(cv.width(), cv.height());
    addEmblem(emblem, d.emblem, c, r * 0.5f);
    cv.softFill(emblem, 2 * u, Paint::solid(withAlpha(darken(body, 0.6f), 0.35f)), {0, 1.5f * u});
    cv.fill(emblem, Paint::solid(mark));
    cv.stroke(emblem, 1.5f * u, Paint::solid(darken(mark, 0.45f)), 0.75f * u);
    Field gloss(cv.width(), cv.height());
    gloss.ellipse({c.x - r * 0.25f, c.y - r * 0.42f}, {r * 0.42f, r * 0.18f}, -0.35f);
    cv.softFill(gloss, 3 * u, Paint::solid(withAlpha(palette::kWhite, 0.35f)));
    // The outline is last, so the soft gloss cannot blur the head's edge.
    cv.stroke(disc, 2.5f * u, Paint::solid(darken(rim, 0.6f)), 1.25f * u);
}

plat::Image drawSpinner(int design) {
    Canvas cv(256, 256);
    // Radius 121 in a half width of 128 leaves 7 px for the shadow and makes the drawing unit
    // exactly one pixel.
    paintSpinner(cv, design, {128, 128}, 121);
    return cv.toImage();
}

plat::Image drawSpinnerHead(int design) {
    Canvas cv(128, 128);
    paintSpinnerHead(cv, design, {64, 64}, 62);
    return cv.toImage();
}

}  // namespace art
