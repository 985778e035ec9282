#pragma once
// Minimum safety distances after the scheme S = K * T + C. T is the stopping time in seconds;
// every length and every result is in millimetres. Pure functions: no input is checked, and
// results are not rounded (except the reflective distance above 15 m). The curtains' intrusion
// term 8 (d - 14) is never below 0.

namespace tarvik {

double vlcDistance(double T, double d);
double vlcDistanceNonIndustrial(double T, double d);
// Minimum distance of the light beams from reflective surfaces for an emitter-receiver
// distance D.
double reflectiveDistance(double D);
double hlcDistance(double T, double H);
double scannerDistance(double T, double H);
double twoHandDistance(double T);
double emergencyStopDistance(double T);
double doorDistance(double T, double C);
double matDistance(double T, double h);

} // namespace tarvik
