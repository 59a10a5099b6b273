# Layers from the bottom up; each links only layers declared before it.
vantor_layer(vantor_utilities utilities Qt6::Core vantor_version)
vantor_layer(vantor_l10n l10n Qt6::Core vantor_utilities)
vantor_layer(vantor_domain domain Qt6::Core vantor_utilities)
vantor_layer(vantor_database infrastructure/database vantor_domain vantor_utilities SQLiteCpp SQLite::SQLite3)
vantor_layer(vantor_orvex orvex Qt6::Core vantor_engine_client vantor_domain vantor_utilities)
vantor_layer(vantor_capture infrastructure/capture vantor_domain vantor_orvex Qt6::Gui vantor_jpeg)
vantor_layer(vantor_application application vantor_domain vantor_utilities)
vantor_layer(vantor_presentation presentation vantor_application vantor_domain vantor_l10n vantor_utilities Qt6::Widgets)
