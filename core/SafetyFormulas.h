#pragma once
// Minimum safety distances after the scheme S = K * T + C. The stopping time is given in ms and
// taken as T in seconds inside; every length and every result is in millimetres. Pure functions: no input is checked,
// and results are not rounded (except the reflective distance above 15 m). The curtains' intrusion term 8 (d - 14) is
// never below 0.

namespace tarvik {

double vlcDistance(double stopTimeMs, double d);
double vlcDistanceNonIndustrial(double stopTimeMs, double d);
// Minimum distance of the light beams from reflective surfaces for an emitter-receiver
// distance D.
double reflectiveDistance(double D);
double hlcDistance(double stopTimeMs, double H);
double scannerDistance(double stopTimeMs, double H);
double twoHandDistance(double stopTimeMs);
double emergencyStopDistance(double stopTimeMs);
double doorDistance(double stopTimeMs, double C);
double matDistance(double stopTimeMs, double h);

} // namespace tarvik
