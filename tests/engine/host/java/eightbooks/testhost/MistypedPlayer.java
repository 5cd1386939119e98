package eightbooks.testhost;

/** A player class whose activity field has another type than the host expects. */
public final class MistypedPlayer {
    public static String currentActivity;

    private MistypedPlayer() {}
}
