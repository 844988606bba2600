-- Stock balance of every shop and godown over a period, per location and item, on SQL Server: the rows of
-- procedures/spStockBalancingCompanyWise.sql. Only the movements from the first day on are read, through
-- the date index: the closing stock is what the location holds now (the stock tables) less what moved after
-- the period, and the opening stock is the closing stock less what moved during it.
CREATE OR ALTER FUNCTION hqreports.spStockBalancingCompanyWise(
    @intActive nvarchar(4000), @strFromDate nvarchar(4000), @strToDate nvarchar(4000),
    @strType nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH period(FirstDay, LastDay) AS (
    SELECT TRY_CAST(NULLIF(@strFromDate, '') AS date), TRY_CAST(NULLIF(@strToDate, '') AS date)
),
now AS (
    SELECT 'G' AS LocationType, gsGodownID AS LocationID, gsItemID AS ItemID, sum(gsStock) AS Qty,
           sum(gsStock * gsCost) AS Value
    FROM MOiGodownStock GROUP BY gsGodownID, gsItemID
    UNION ALL
    SELECT 'S', ShopID, ItemID, sum(Stock), sum(Stock * Cost) FROM MOsShopStock GROUP BY ShopID, ItemID
),
since AS (
    SELECT CASE WHEN m.GodownID IS NOT NULL THEN 'G' ELSE 'S' END AS LocationType,
           coalesce(m.GodownID, m.ShopID) AS LocationID, m.ItemID,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyIn ELSE 0 END) AS QtyIn,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyIn * m.UnitCost ELSE 0 END) AS ValueIn,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyOut ELSE 0 END) AS QtyOut,
           sum(CASE WHEN m.MovementDate <= p.LastDay THEN m.QtyOut * m.UnitCost ELSE 0 END) AS ValueOut,
           sum(CASE WHEN m.MovementDate > p.LastDay THEN m.QtyIn - m.QtyOut ELSE 0 END) AS LaterQty,
           sum(CASE WHEN m.MovementDate > p.LastDay THEN (m.QtyIn - m.QtyOut) * m.UnitCost ELSE 0 END) AS LaterValue
    FROM period p CROSS JOIN aStockMovement m
    WHERE m.MovementDate >= p.FirstDay
    GROUP BY CASE WHEN m.GodownID IS NOT NULL THEN 'G' ELSE 'S' END, coalesce(m.GodownID, m.ShopID), m.ItemID
),
moves AS (
    SELECT n.LocationType, n.LocationID, n.ItemID,
           n.Qty - coalesce(s.LaterQty, 0) - coalesce(s.QtyIn, 0) + coalesce(s.QtyOut, 0) AS OpeningQty,
           n.Value - coalesce(s.LaterValue, 0) - coalesce(s.ValueIn, 0) + coalesce(s.ValueOut, 0) AS OpeningValue,
           coalesce(s.QtyIn, 0) AS QtyIn, coalesce(s.ValueIn, 0) AS ValueIn,
           coalesce(s.QtyOut, 0) AS QtyOut, coalesce(s.ValueOut, 0) AS ValueOut
    FROM now n CROSS JOIN period p
    LEFT JOIN since s ON s.LocationType = n.LocationType AND s.LocationID = n.LocationID AND s.ItemID = n.ItemID
    WHERE EXISTS (SELECT 1 FROM aStockMovement x
                  WHERE x.ItemID = n.ItemID AND ((n.LocationType = 'G' AND x.GodownID = n.LocationID)
                                                 OR (n.LocationType = 'S' AND x.ShopID = n.LocationID))
                    AND x.MovementDate <= p.LastDay)
)
SELECT mv.LocationType, mv.LocationID,
       CASE mv.LocationType WHEN 'G' THEN 'Godown: ' + g.GodownName ELSE 'Shop: ' + s.ShopName END AS LocationName,
       mv.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID,
       mv.OpeningQty, mv.OpeningValue, mv.QtyIn, mv.ValueIn, mv.QtyOut, mv.ValueOut,
       mv.OpeningQty + mv.QtyIn - mv.QtyOut AS ClosingQty,
       mv.OpeningValue + mv.ValueIn - mv.ValueOut AS ClosingValue,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty ELSE mv.OpeningValue END AS Opening,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyIn ELSE mv.ValueIn END AS Received,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.QtyOut ELSE mv.ValueOut END AS Issued,
       CASE WHEN upper(coalesce(@strType, 'V')) = 'Q' THEN mv.OpeningQty + mv.QtyIn - mv.QtyOut
            ELSE mv.OpeningValue + mv.ValueIn - mv.ValueOut END AS Closing
FROM moves mv
JOIN aItem i ON i.ItemID = mv.ItemID
LEFT JOIN aGodown g ON mv.LocationType = 'G' AND g.GodownID = mv.LocationID
LEFT JOIN aShops s ON mv.LocationType = 'S' AND s.ShopID = mv.LocationID
WHERE coalesce(TRY_CAST(@intActive AS int), 0) = 0 OR i.Active = 1;
GO
