#pragma once

#include <deque>

namespace chartengine {

// A touch angle (degrees, as angleForPoint measures it) at a time of the media clock (seconds).
struct AngularVelocitySample {
  double time = 0;
  double angle = 0;
};

using AngularVelocitySamples = std::deque<AngularVelocitySample>;

// Appends `sample`, then drops the oldest samples while more than two are kept and the oldest is
// more than a second older than the new one: the list covers about the last second and never
// loses its newest two by age.
void recordAngularVelocitySample(AngularVelocitySamples& samples, AngularVelocitySample sample);

// Degrees per second from the oldest to the newest sample, positive clockwise; 0 without
// samples. The direction is that of the last change of angle, read across the 360° mark when the
// finger crossed it (a jump of more than 270°); the end points are compared the short way round.
// Samples at one time count as 0.1 s apart.
double angularVelocityOfSamples(const AngularVelocitySamples& samples);

}  // namespace chartengine
