// Student's t distribution: the quantiles the bands at X are drawn with.
#pragma once

namespace kurvato {

// The probability P(|T| <= t) for T with dof degrees of freedom (dof >= 1),
// t >= 0: the finite sums for a whole number of degrees of freedom in the
// angle theta = atan(t / sqrt(dof)) (odd dof: 2/pi (theta + sin theta (cos
// theta + 2/3 cos^3 theta + ...)); even dof: sin theta (1 + 1/2 cos^2 theta +
// 3/8 cos^4 theta + ...)), in double; no gamma function is needed.
double StudentTCentralProbability(double t, int dof);

// The t with P(|T| <= t) = level, for 0 < level < 1 and dof >= 1: the angle
// theta in (0, pi/2) found by bisection to the last bit of a double, then
// t = sqrt(dof) tan theta. About 1e-13 relative for levels up to 0.999; in
// the far tail, where 1 - level keeps fewer digits, less (1e-10 at 1 - 2e-7).
// Anything else throws std::invalid_argument.
double StudentTCentralQuantile(double level, int dof);

// The quantile t with P(T <= t) = p, 0 < p < 1: from the central one.
double StudentTQuantile(double p, int dof);

}  // namespace kurvato
