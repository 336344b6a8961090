/*
 * A repeating timed call, looked up by name, redraws the weather and switches both effects.
 */
#include "driving/WeatherController.h"

#include "engine/Errors.h"

namespace driving {

WeatherController::WeatherController() {
    // Must precede Start, whose InvokeRepeating throws ArgumentError for an unregistered name.
    RegisterMethod("ChangeWeather", [this] { ChangeWeather(); });
}

void WeatherController::Start() { InvokeRepeating("ChangeWeather", 0, weatherChangeInterval); }

void WeatherController::ChangeWeather() {
    if (!random) throw engine::NullReferenceError("WeatherController has no random generator");
    const int draw = std::uniform_int_distribution<int>(0, 2)(*random);
    // A draw of 2 matches neither test, so both effects go off.
    rainParticles->SetActive(draw == 0);
    snowParticles->SetActive(draw == 1);
}

}  // namespace driving
