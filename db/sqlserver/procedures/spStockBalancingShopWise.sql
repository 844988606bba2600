-- Stock balance per shop and item over a period on SQL Server: the rows of
-- procedures/spStockBalancingShopWise.sql. Only the movements from the first day on are read, through the
-- date index: the closing stock is what the location holds now (the stock tables) less what moved after the
-- period, and the opening stock is the closing stock less what moved during it.
CREATE OR ALTER FUNCTION hqreports.spStockBalancingShopWise(
    @intActive nvarchar(4000), @intShopID nvarchar(4000), @strFromDate nvarchar(4000),
    @strToDate nvarchar(4000), @strType nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH period(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strFromDate, '') AS date), TRY_CAST(NULLIF(@strToDate, '') AS date)
),
now AS (
    SELECT st.ShopID, st.ItemID, sum(st.Stock) AS Qty, sum(st.Stock * st.Cost) AS Value
    FROM MOsShopStock st
    WHERE coalesce(TRY_CAST(@intShopID AS int), 0) <= 0 OR st.ShopID = TRY_CAST(@intShopID AS int)
    GROUP BY st.ShopID, st.ItemID
),
since AS (
    SELECT m.ShopID, m.ItemID,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyIn * m.UnitCost ELSE 0 END) AS ValueIn,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyOut * m.UnitCost ELSE 0 END) AS ValueOut,
           sum(CASE WHEN m.MovementDate > p.LastDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS LaterQty,
           sum(CASE WHEN m.MovementDate > p.LastDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS LaterValue
    FROM period p CROSS JOIN aStockMovement m
    WHERE m.MovementDate >= p.FirstDay AND m.ShopID IS NOT NULL
      AND (coalesce(TRY_CAST(@intShopID AS int), 0) <= 0 OR m.ShopID = TRY_CAST(@intShopID AS int))
    GROUP BY m.ShopID, m.ItemID
),
moves AS (
    SELECT n.ShopID, n.ItemID,
           n.Qty - coalesce(s.LaterQty, 0) - coalesce(s.QtyIn, 0) + coalesce(s.QtyOut, 0) AS OpeningQty,
           n.Value - coalesce(s.LaterValue, 0) - coalesce(s.ValueIn, 0) + coalesce(s.ValueOut, 0) AS OpeningValue,
           coalesce(s.QtyIn, 0) AS QtyIn, coalesce(s.ValueIn, 0) AS ValueIn,
           coalesce(s.QtyOut, 0) AS QtyOut, coalesce(s.ValueOut, 0) AS ValueOut
    FROM now n CROSS JOIN period p
    LEFT JOIN since s ON s.ShopID = n.ShopID AND s.ItemID = n.ItemID
    WHERE EXISTS (SELECT 1 FROM aStockMovement x
                  WHERE x.ShopID = n.ShopID AND x.ItemID = n.ItemID AND x.MovementDate <= p.LastDay)
)
SELECT mv.ShopID, l.ShopName, mv.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       mv.OpeningQty, mv.OpeningValue, mv.QtyIn, mv.ValueIn, mv.QtyOut, mv.ValueOut,
       mv.OpeningQty + mv.QtyIn - mv.QtyOut AS ClosingQty,
       mv.OpeningValue + mv.ValueIn - mv.ValueOut AS ClosingValue,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty ELSE mv.OpeningValue END AS Opening,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyIn ELSE mv.ValueIn END AS Received,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyOut ELSE mv.ValueOut END AS Issued,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty + mv.QtyIn - mv.QtyOut
            ELSE mv.OpeningValue + mv.ValueIn - mv.ValueOut END AS Closing
FROM moves mv
JOIN aShops l ON l.ShopID = mv.ShopID
JOIN aItem i ON i.ItemID = mv.ItemID
WHERE coalesce(TRY_CAST(@intActive AS int), 0) = 0 OR i.Active = 1;
GO
