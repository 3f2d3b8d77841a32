/*
 * Keeps a short list of timed touch angles and turns it into a signed turning speed. The size
 * comes from the oldest and newest samples, the sign from the last change of angle.
 */
#include "chartengine/kinds/circular/AngularVelocity.h"

#include <cmath>

namespace chartengine {
namespace {

constexpr double kSampleWindow = 1.0;
constexpr double kTimeOfEqualSamples = 0.1;

}  // namespace

void recordAngularVelocitySample(AngularVelocitySamples& samples, AngularVelocitySample sample) {
  samples.push_back(sample);
  while (samples.size() > 2 && sample.time - samples.front().time > kSampleWindow)
    samples.pop_front();
}

double angularVelocityOfSamples(const AngularVelocitySamples& samples) {
  if (samples.empty()) return 0;
  AngularVelocitySample first = samples.front();
  AngularVelocitySample last = samples.back();

  // The newest sample at another angle than the last one; the oldest when there is none.
  AngularVelocitySample prior = first;
  // A finger resting at the end repeats its angle, so equal samples are passed over to find the
  // last real movement.
  for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
    if (it->angle != last.angle) {
      prior = *it;
      break;
    }
  }

  double elapsed = last.time - first.time;
  if (elapsed == 0) elapsed = kTimeOfEqualSamples;

  bool clockwise = last.angle >= prior.angle;
  if (std::fabs(last.angle - prior.angle) > 270) clockwise = !clockwise;

  // Going from 350 to 10 makes the end 370, a turn of 20 degrees rather than 340.
  if (last.angle - first.angle > 180) {
    first.angle += 360;
  } else if (first.angle - last.angle > 180) {
    last.angle += 360;
  }

  const double speed = std::fabs((last.angle - first.angle) / elapsed);
  return clockwise ? speed : -speed;
}

}  // namespace chartengine
