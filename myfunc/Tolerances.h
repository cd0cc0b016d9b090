// Every tolerance and angle constant of kelvo, in one place. Each says what it measures and
// which rule uses it; geometry code never writes these numbers as literals.
#pragma once

#include <array>
#include <cstddef>

namespace kelvo {

// Degree factor of the geometry library: pi cut after 14 decimals, divided by 180. Used by
// RotatePointDeg, VectorAngleDeg and everything built on them.
inline constexpr double kShortPi = 3.14159265358979;
inline constexpr double kShortDegree = kShortPi / 180.0;
// A full turn in VectorAngle, again with the shortened pi.
inline constexpr double kShortFullTurn = 6.28318530717958;

// Full-precision pi: the offset engine converts arc angles and tilts with it.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = kPi / 2.0;

// Angles in degrees up to this size are brought into [0, 360) by steps of 360; larger ones are
// reduced by the remainder of a division by 360 first.
inline constexpr double kStepwiseAngleLimit = 3600.0;

// Two numbers or two coordinates are the same within this distance (comparisons with <=).
inline constexpr double kSameTol = 1e-10;
// The offset engine's same-point test scales this with the larger coordinate of the two
// points (max(kSameTol, kRelativePositionTol * m)): 15 written digits put a recomputed arc end
// about 1e-14 * m from its neighbour's written end; 4e-14 leaves a margin.
inline constexpr double kRelativePositionTol = 4e-14;
// A vector whose both components are below this (strictly) is a null vector.
inline constexpr double kNullVector = 1e-14;
// EllipseRadius: a flattening below this (negative ones included) is raised to it.
inline constexpr double kMinEllipseFlat = 1e-10;
// CircleRadius3P: a point-line distance, determinant or radius below this gives no circle.
inline constexpr double kThreePointTiny = 1e-10;
// Entity writers and appenders: a length, radius or flatness must exceed this; two points
// coincide when both differences are strictly below it.
inline constexpr double kDegenerate = 1e-10;
// Solids read from the exchange file: two corners are equal within this per coordinate.
inline constexpr double kSolidPointTol = 1e-12;
// A dimension without text shows its measured length rounded to this grid (Int(v/q + 0.5)).
inline constexpr double kDimensionGrid = 1e-10;

// Crossing tests snap a quantity to this grid before deciding its sign (Int(v/q + 0.5)).
inline constexpr double kCrossGrid = 1e-8;
// The line-circle discriminant uses the finer grid.
inline constexpr double kDiscriminantGrid = 1e-10;
// A crossing may lie this far outside a segment and still count as within it.
inline constexpr double kSegmentSlack = 1e-8;
// A touching distance that nothing is within: the crossing functions decide by the grid alone.
// The offset engine's joints pass the chain's position tolerance instead (PositionTolerance of
// the chain's largest absolute coordinate), within which two curves touch.
inline constexpr double kNoTouching = -1;
// Tilts below this (radians) are treated as no tilt by the ellipse-ellipse search.
inline constexpr double kTiltZero = 1e-8;
// An ellipse-ellipse candidate whose gap is below this is a crossing.
inline constexpr double kGapZero = 1e-8;
// Two ellipse-ellipse crossings are one when they agree within 10^-7 per coordinate.
inline constexpr int kCrossingDuplicateDigits = 7;
// A flattening below this in magnitude cannot be intersected (no crossing).
inline constexpr double kFlatZero = 1e-10;
// Line-ellipse crossing: a radius below this in magnitude gives no crossing.
inline constexpr double kNullRadius = 1e-10;
// Two centres closer than this are concentric (circle-circle: per coordinate, strictly;
// ellipse-ellipse: centre distance, edge included).
inline constexpr double kConcentricTol = 1e-8;
// Ellipse-ellipse: slack of the too-far-apart and one-inside-the-other tests.
inline constexpr double kEllipseReachSlack = 1e-8;
// Ellipse-ellipse: two flattenings (or a flattening and a circle's 1) agree within this.
inline constexpr double kSameFlatTol = 1e-8;
// The ellipse-ellipse refinement walk stops after this candidate index.
inline constexpr int kRefineIndexCap = 5000;
// Deepest refinement level of the ellipse-ellipse search.
inline constexpr int kRefineMaxLevel = 14;

// The ellipse-ellipse search's coarse scan: 74 samples 5 degrees apart, from -5 to 360
// degrees.
inline constexpr double kCoarseStep = 5.0 * kPi / 180.0;
inline constexpr int kCoarseSamples = 74;
// Its refinement: 13 samples, 6 steps to either side; level Lv steps 10 degrees times
// 0.1^(Lv + 1).
inline constexpr double kRefineBaseStep = 10.0 * kPi / 180.0;
inline constexpr double kRefineShrink = 0.1;
inline constexpr int kRefineHalfWidth = 6;

// SamePointTol(n): the tolerance 10^-n for n in 0..14, written out so that each is the
// nearest double to its decimal value; any other n takes kSameTol.
inline constexpr std::array<double, 15> kPowerTol = {
    1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14};

// Chain linking finds matching ends in a grid of cells this many position tolerances wide. A
// neighbouring cell can hold a match only when the point lies within 1/16 of a cell from
// their border; the search reaches twice as far.
inline constexpr double kLinkCellTolerances = 16;
inline constexpr double kLinkBorderReach = 0.125;

// An elliptic arc's length: the sum of chords over this many equal steps of its sweep.
inline constexpr int kEllipseLengthSteps = 64;

// Offset engine: radius given to an arc offset that vanished or turned over.
inline constexpr double kCollapsedRadius = 1e-10;
// Offset engine: an offset arc with a radius below this is dropped.
inline constexpr double kDropRadius = 2e-10;
// Closed curves: an offset radius must exceed this to be drawn.
inline constexpr double kMinRadius = 1e-10;
// Offset engine: a chain with a coordinate (or arc centre) beyond this is offset relative to
// its first point; the same break-even as the scaled same-point tolerance (4e-14 * 2500).
inline constexpr double kLocalFrameLimit = 2500.0;
// Halving an interval of doubles reaches two neighbouring doubles within this many steps.
inline constexpr int kBisectionStepCap = 2200;

// ---- The true-offset pass. d is the row's distance and p the chain's position tolerance.
// Crossings and touchings of a piece count within this fraction of |d| beside p: the rounding
// of computed points.
inline constexpr double kTrueOffsetCrossingSlack = 1e-9;
// A piece is dropped only where it comes nearer than |d| by more than this fraction of |d|
// beside p: a joint found on a touching moves by the square root of the rounding, and its
// distance from the chain by up to this much (ChainProperties test
// MovingTheDrawingFarAwayMovesTheAnswer).
inline constexpr double kTrueOffsetDistanceSlack = 1e-6;
// Rounding splits one touching point into two crossings up to sqrt(this * tol * |d|) apart
// (tol the crossing slack above): a part that short decides nothing of its own.
inline constexpr double kTouchingSplitFactor = 8;
// Where a distance has no closed form along a piece (an elliptic piece or element), it is
// looked at in this many equal steps, and a dip between steps is followed down by this many
// golden-section steps.
inline constexpr int kDistanceSamples = 32;
inline constexpr int kDipRefineSteps = 48;
// The golden-section ratio (sqrt(5) - 1) / 2 of those steps.
inline constexpr double kGoldenSection = 0.6180339887498949;
// What a row drew is found again by the direction of a line, in cells of this many radians,
// and by the centre of an arc, in cells of kDrawnCellTols crossing slacks (at least
// kDrawnCellFloor).
inline constexpr double kDrawnDirectionCell = 1e-4;
inline constexpr double kDrawnCellTols = 1e3;
inline constexpr double kDrawnCellFloor = 1e-6;
// The largest number whose square is still finite, with room for a sum of two: distances
// between numbers beyond it are taken without squares, or after scaling.
inline constexpr double kLargestSquarable = 1e150;
// Cells beyond 2^62 are no cells: such a piece is not looked for again.
inline constexpr double kLargestCell = 4.6e18;
// The chain's elements are indexed in stretches no longer than this many times the median
// element's extent, raised where that would make more than kIndexStretchesPerElement
// stretches an element: a long line across a drawing does not stand near everything.
inline constexpr double kIndexStretchMedians = 4;
inline constexpr double kIndexStretchesPerElement = 3;
// Up to this many elements near a piece, the nearest to a point of it are found among them;
// beyond, in the index.
inline constexpr std::size_t kNearScanLimit = 64;
// Up to this many boxes near a piece are looked at to list the elements near it at once. A
// piece with more (a spoke through a crowded centre) is dropped where some of the elements found
// come nearer than the reach, and the rest of it is looked at again in shorter stretches, down
// to stretches no longer than the row's distance, which list all near them; after this many
// stretches, the whole piece lists all near it.
inline constexpr std::size_t kNearListLimit = 256;
inline constexpr std::size_t kNearStretchesLooked = 16;
// Where the elements that may be nearest along a side change are too many to rank, they are
// looked for again after this many halvings.
inline constexpr int kSideRankEvery = 4;
// The elements near each element at a run's largest distance are listed once for every row
// when there are at most this many; the pieces of an element with more ask the index. The
// list's reach is widened by this fraction, room for the rounding of box distances.
inline constexpr std::size_t kSharedNearLimit = 16;
inline constexpr double kSharedNearMargin = 1e-6;

} // namespace kelvo
