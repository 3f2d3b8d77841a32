#pragma once

// The size factors of the sign-in pages.
namespace QVSignInMetrics {

// Screen width / 375 on screens wider than 375 points up to 414, else 1.
double scale();
// 0.8 on screens 480 points tall, 5/6 on screens 568 points tall, else 1; both taken from
// single-precision constants (0.800000011920929 and 0.8333333134651184), as the pages have
// always been laid out with them.
double ratio();
double ratioForHeight(double screenHeight);

}  // namespace QVSignInMetrics
