#pragma once

// Vorel draws its text without hinting. Qt's FreeType engine keeps the glyphs it has drawn
// in one set per transform, found by the transform rounded to 1/65536, yet turns hinting off
// for any scaled transform. A text drawn once at a scale a hair above 1 (a spring's last
// overshoot, a float product of two scales) thus leaves unhinted glyphs in the set that
// unscaled text uses, and a later caption mixes them with hinted ones: capitals of uneven
// height ("CᴏDE"). Unhinted glyphs are the same whatever drew them first; they also keep the
// font's own advances on every desktop, so text measured in C++ lays out the same on screen.
namespace TextHinting {

// Makes the application's default font, which every text inherits unless it names a hinting
// of its own, unhinted. Needs the application object.
void installOnApplication();

} // namespace TextHinting
