#pragma once
// The greatest length a template holds.

// Positions and sizes (1/100 inch) are held within ±kTemplateLengthLimit (1000
// inches, far beyond any paper) when a template is read and when they are typed, so
// that sums of a few of them scaled to device or layout units (72 per 1/100 inch)
// stay integers.
inline constexpr int kTemplateLengthLimit = 100'000;
