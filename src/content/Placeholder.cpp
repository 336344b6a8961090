// Placeholder until the first authored template lands.
