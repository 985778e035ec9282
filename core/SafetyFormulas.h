#pragma once
// Minimum safety distances after the scheme S = K * T + C. T is the stopping time in seconds;
// every length and every result is in millimetres. Pure functions: no input is checked, and
// results are not rounded (except the reflective distance above 15 m).

namespace tarvik {

double Vypocet_VLC(double T, double d);
double Vypocet_VLC_Non_Industrial(double T, double d);
// Minimum distance of the light beams from reflective surfaces for an emitter-receiver
// distance D.
double Vypocet_VLC_reflective(double D);
double Vypocet_HLC(double T, double H);
double Vypocet_Scanner(double T, double H);
double vypocet_TwoHand(double T);
double vypocet_EStop(double T);
double vypocet_Door(double T, double C);
double vypocet_Mat(double T, double h);

} // namespace tarvik
