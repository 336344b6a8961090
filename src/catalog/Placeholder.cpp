// Placeholder until the catalog data lands.
