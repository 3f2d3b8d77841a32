#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace chartengine {

// Shapes the progress of an animation: the phase for an elapsed time and a duration (seconds).
// It runs from 0 at the start to 1 at the end and may overshoot on the way.
using ChartEasingFunctionBlock = std::function<double(double elapsed, double duration)>;

// The built-in easing functions by number.
enum class ChartEasingOption : qint64 {
  linear = 0,
  quadraticIn = 1,
  quadraticOut = 2,
  quadraticInOut = 3,
  cubicIn = 4,
  cubicOut = 5,
  cubicInOut = 6,
  quarticIn = 7,
  quarticOut = 8,
  quarticInOut = 9,
  quinticIn = 10,
  quinticOut = 11,
  quinticInOut = 12,
  sineIn = 13,
  sineOut = 14,
  sineInOut = 15,
  exponentialIn = 16,
  exponentialOut = 17,
  exponentialInOut = 18,
  circularIn = 19,
  circularOut = 20,
  circularInOut = 21,
  elasticIn = 22,
  elasticOut = 23,
  elasticInOut = 24,
  overshootIn = 25,
  overshootOut = 26,
  overshootInOut = 27,
  bounceIn = 28,
  bounceOut = 29,
  bounceInOut = 30,
};

// The easing of the animate and animated-viewport calls that name none.
inline constexpr ChartEasingOption kDefaultChartEasingOption = ChartEasingOption::sineInOut;

// None for a raw value outside 0…30.
std::optional<ChartEasingOption> chartEasingOptionFromRawValue(qint64 rawValue);

// The function of an option; any value outside 1…30 gives the linear function.
ChartEasingFunctionBlock easingFunction(ChartEasingOption option);

// The 31 functions, each made once on first use and shared.
namespace EasingFunctions {
const ChartEasingFunctionBlock& linear();
const ChartEasingFunctionBlock& quadraticIn();
const ChartEasingFunctionBlock& quadraticOut();
const ChartEasingFunctionBlock& quadraticInOut();
const ChartEasingFunctionBlock& cubicIn();
const ChartEasingFunctionBlock& cubicOut();
const ChartEasingFunctionBlock& cubicInOut();
const ChartEasingFunctionBlock& quarticIn();
const ChartEasingFunctionBlock& quarticOut();
const ChartEasingFunctionBlock& quarticInOut();
const ChartEasingFunctionBlock& quinticIn();
const ChartEasingFunctionBlock& quinticOut();
const ChartEasingFunctionBlock& quinticInOut();
const ChartEasingFunctionBlock& sineIn();
const ChartEasingFunctionBlock& sineOut();
const ChartEasingFunctionBlock& sineInOut();
const ChartEasingFunctionBlock& exponentialIn();
const ChartEasingFunctionBlock& exponentialOut();
const ChartEasingFunctionBlock& exponentialInOut();
const ChartEasingFunctionBlock& circularIn();
const ChartEasingFunctionBlock& circularOut();
const ChartEasingFunctionBlock& circularInOut();
const ChartEasingFunctionBlock& elasticIn();
const ChartEasingFunctionBlock& elasticOut();
const ChartEasingFunctionBlock& elasticInOut();
const ChartEasingFunctionBlock& overshootIn();
const ChartEasingFunctionBlock& overshootOut();
const ChartEasingFunctionBlock& overshootInOut();
const ChartEasingFunctionBlock& bounceIn();
const ChartEasingFunctionBlock& bounceOut();
const ChartEasingFunctionBlock& bounceInOut();
}  // namespace EasingFunctions
}  // namespace chartengine
