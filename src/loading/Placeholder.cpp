// Placeholder until the loader chain lands.
