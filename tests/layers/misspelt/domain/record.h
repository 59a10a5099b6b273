// A header, so the layer has a source.
