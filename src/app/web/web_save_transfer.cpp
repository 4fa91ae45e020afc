// Filled in with the settings panel's export and import of the save.
