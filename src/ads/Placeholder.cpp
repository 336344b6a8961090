// Placeholder until the ad contracts land.
