// Placeholder until the first app component lands.
