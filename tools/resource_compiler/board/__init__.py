"""What the build makes of the board's forms beyond their IFR."""
